#pragma once
// frmMain: the application window. It owns the state (the one memory image and what goes with
// it), carries the menus, toolbar and status bar, hosts the VFO panel and the channel grid,
// and runs the file, language and port commands.

#include "app_state.h"
#include "clock.h"
#include "port_transports.h"
#include "print/print_dialogs.h"
#include "radio_transport.h"
#include "serial_ports.h"
#include "serial_system.h"
#include "settings_store.h"

#include <QDesktopServices>
#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;

namespace orvel {

class ChannelGrid;
class ContextHelp;
class RecentFiles;
class EditHistory;
class FileDialogs;
class Prompter;
class VfoPanel;

// What the window asks people, where it keeps its settings and how it reaches the radio;
// tests pass scripted ones.
struct MainWindowServices {
    Prompter& prompter;
    FileDialogs& fileDialogs;
    SettingsStore& settings;
    // The link to the radio the port menu selects (serial ports only unless told otherwise).
    TransportFactory transports = PortTransports(systemSerialLinks());
    // Shows a file or folder with the desktop's program for it (the help file, the backups).
    std::function<bool(const QUrl&)> openUrl = QDesktopServices::openUrl;
    // Where the radio exchanges take their timers from.
    Clock* clock = &preciseClock();
    // Print and Print Preview: through the desktop's printer dialog and print preview.
    Printing* printing = &desktopPrinting();
    // The system's serial ports, looked up when the port menu opens (slow: it walks /sys).
    std::function<QList<SerialPortEntry>()> serialPorts = availableSerialPorts;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(MainWindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    AppState& state() { return state_; }

    // Finishes a cell edit in progress in the grid and checks a VFO box holding a typed value;
    // every command runs it first.
    void commitPendingEdit();
    // Puts the whole image into the window: the main switch, the VFO panel and the grid.
    void refreshMainView();

    void fileNew();
    void fileOpen();
    // Opens the data file at path after the unsaved-changes question (the command line, a
    // dropped file, the recent files); whether it was loaded.
    bool openFile(const QString& path);
    // Both return whether the data were written.
    bool fileSave();
    bool fileSaveAs();

    void readFromRadio();
    void writeToRadio();

    void setLanguage(int language);
    void selectPort(int port);                    // COM1-COM4
    void selectPortDevice(const QString& device); // a device path, or kVirtualRadio
    void toggleDeviationMenu();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The language, the image and the port the window starts with, from the stored settings.
    void useStartingImage(const StoredSettings& values);
    // The rest of the stored settings, once every part of the window exists.
    void startUp(const SettingsStore::Loaded& loaded);
    void buildMenus();
    void buildToolBar();
    void buildCentralArea();
    void buildStatusBar();
    void applyLanguage();
    void updateTitle();
    void updateUndoTexts();
    // Runs change as one step of the edit history, named by the text nameTextId.
    void change(int nameTextId, const std::function<void()>& change);
    void showImage();
    void findChannel(bool ask); // ask: Find..., else Find Next with the last text
    void updateChecks();
    bool saveToCurrentFile();
    bool askToSaveChanges(int questionId); // false when the command must stop
    bool loadFile(const QString& path);
    void openRecentFile(const QString& path);
    // Opens and closes the selected port; nothing when it works, else the link, already
    // reported to the user.
    std::unique_ptr<RadioTransport> testPort();
    void chooseOtherPort();
    void updatePortCaptions();      // all of the port menu: looks the ports up
    void updateOtherPortCaptions(); // the items that need no look-up
    void warn(const QString& text);

    MainWindowServices services_;
    AppState state_;
    EditHistory* history_ = nullptr;
    VfoPanel* vfoPanel_ = nullptr;
    ChannelGrid* grid_ = nullptr;
    QComboBox* cboSet_ = nullptr;
    QLabel* lblSet_ = nullptr;
    QPushButton* command2_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QMenu* memChMenu_ = nullptr;
    RecentFiles* recentFiles_ = nullptr;
    ContextHelp* contextHelp_ = nullptr;
    struct Actions;
    std::unique_ptr<Actions> actions_;
    bool settingCboSet_ = false;
    QString lastFind_;
};

} // namespace orvel
