// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_icon.h"

#include "tool_pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <map>
#include <memory>
#include <utility>

namespace orvel {

namespace {

constexpr int kSmall = 16, kLarge = 32;

// Which drawing a request of this size is drawn from: the smallest at least as large, else the
// largest (the choice an icon holding both would make).
int drawingFor(const QSize& size) {
    return size.width() * size.height() <= kSmall * kSmall ? kSmall : kLarge;
}

class ToolIconEngine : public QIconEngine {
  public:
    explicit ToolIconEngine(const QString& name) : name_(name) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return fitted(size).pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        if (!(scale > 1.0))
            return pixmap(size, mode, state);
        return loaded(size).pixmap(size / scale, scale, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        loaded(rect.size() * scale).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // The drawing's size, shrunk to fit the request.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = drawingFor(size);
        QSize actual(side, side);
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        if (mode != QIcon::Normal || state != QIcon::Off)
            return {};
        return {QSize(kSmall, kSmall), QSize(kLarge, kLarge)};
    }
    QString key() const override { return QStringLiteral("ToolIconEngine"); }
    QIconEngine* clone() const override { return new ToolIconEngine(*this); }

  private:
    // The drawings made so far; shared by the copies of one icon, so that each is made once.
    // A drawing shrunk to a size between them (the toolbar's 24 px) is kept only as shrunk.
    struct Drawings {
        QIcon icon;
        bool small = false, large = false;
        std::map<std::pair<int, int>, QIcon> shrunk;
    };

    // The icon of the drawings made so far, with the one for size among them.
    const QIcon& loaded(const QSize& size) {
        const int side = drawingFor(size);
        bool& read = side == kSmall ? drawings_->small : drawings_->large;
        if (!read) {
            drawings_->icon.addPixmap(QPixmap::fromImage(toolPicture(name_, side)));
            read = true;
        }
        return drawings_->icon;
    }

    // An icon whose picture is the size a request of this size shows: the drawing itself, or
    // the drawing shrunk just as an icon holding it would shrink it.
    const QIcon& fitted(const QSize& size) {
        const int side = drawingFor(size);
        const QSize actual = actualSize(size, QIcon::Normal, QIcon::Off);
        if (actual == QSize(side, side) || actual.isEmpty())
            return loaded(size);
        QIcon& icon = drawings_->shrunk[{actual.width(), actual.height()}];
        if (icon.isNull())
            icon.addPixmap(QPixmap::fromImage(toolPicture(name_, side))
                               .scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return icon;
    }

    QString name_;
    std::shared_ptr<Drawings> drawings_ = std::make_shared<Drawings>();
};

} // namespace

QIcon toolIcon(const char* name) {
    const QString theme = QLatin1String(name);
    return QIcon::hasThemeIcon(theme) ? QIcon::fromTheme(theme) : ownToolIcon(theme);
}

QIcon ownToolIcon(const QString& name) {
    return QIcon(new ToolIconEngine(name));
}

} // namespace orvel
