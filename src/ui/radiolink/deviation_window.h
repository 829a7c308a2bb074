// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// frmDeviation: the radio's transmit-deviation calibration. One DQT (DCS) deviation value and,
// for each of nine frequency sub-bands, a row of QT (CTCSS) deviation values per tone, shown
// from the image's tuning region, edited, applied back into the image, and read from or
// written to the radio with the tuning exchange.

#include "image/band.h"
#include "radio_transport.h"
#include "settings/tuning_region.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace orvel {

struct AppState;
class CellEditor;
class Clock;
class CloneDriver;
class Prompter;

using DeviationTransports = std::function<std::unique_ptr<RadioTransport>()>;

class DeviationWindow : public QDialog {
    Q_OBJECT
  public:
    // The exchanges take their timers from clock.
    DeviationWindow(AppState& state, Prompter& prompter, DeviationTransports transports,
                    Clock& clock, QWidget* parent = nullptr);
    ~DeviationWindow() override;

    BandLimits band() const { return band_; }
    int bandType() const { return type_; }
    bool isModified() const { return modified_; }
    bool exchangeRunning() const;

    // The buttons, by index: 0 READ, 1 WRITE, 2 CLOSE, 3 APPLY.
    void read();
    void write();
    void apply();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void build();
    void showValues();  // data rows and the DQT box from the image
    bool askApply();    // "Apply changes?": false on Cancel
    void storeValues(); // the window's values into the image
    void startExchange(bool reading);
    void exchangeFinished();
    void setButtonsEnabled(bool enabled);
    void paintCell(int grid, int column);
    void paintDqt();
    int editedGrid() const; // the grid whose cell is being edited, or -1
    void openEditor(int grid, std::optional<QChar> typed);
    void commitEditor(int grid, int column);
    void commitDqt();

    AppState& state_;
    Prompter& prompter_;
    DeviationTransports transports_;
    Clock& clock_;

    BandLimits band_;
    int type_ = 0;
    tuning::TuningLayout layout_;
    tuning::TuningTexts texts_;
    bool modified_ = false;
    QString dqtSaved_;

    std::array<QTableWidget*, tuning::kGridCount> grids_{};
    std::array<CellEditor*, tuning::kGridCount> cells_{}; // a grid's edits, all in cellEditor_
    QLineEdit* cellEditor_ = nullptr;                     // TxtQTDev
    QLineEdit* dqtBox_ = nullptr;                         // TxtDCSDev
    QLabel* status_ = nullptr;                            // Label2
    std::array<QPushButton*, 4> buttons_{};
    int editGrid_ = -1;
    int editColumn_ = 1;

    std::unique_ptr<RadioTransport> transport_;
    std::unique_ptr<CloneDriver> driver_;
    bool reading_ = false;
    int rowsTaken_ = 0; // a write: the most rows any attempt had acknowledged
};

// Opens frmDeviation modally over parent. transports gives the link for the selected port.
void showDeviationWindow(QWidget* parent, AppState& state, Prompter& prompter,
                         std::function<std::unique_ptr<RadioTransport>()> transports, Clock& clock);

} // namespace orvel
