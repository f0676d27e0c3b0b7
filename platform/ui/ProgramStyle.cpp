#include "platform/ui/ProgramStyle.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QMenu>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>

namespace platform {
namespace {

class ProgramStyle : public QProxyStyle {
public:
    // A menu taller than the host's desktop would otherwise break into columns side by side, wider than
    // the program's screen: the program's menus stay one column and scroll within the screen instead
    // (QtDeviceMenu.h).
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override {
        if (hint == SH_Menu_Scrollable && qobject_cast<const QMenu *>(widget))
            return 1;
        // A combo box's dropped list is a list with a scroll bar, as on the handheld, for every combo
        // box: the host style's other kind scrolls only while the pointer rests on an arrow band, which a
        // stylus lifted from the screen never leaves and a tap never scrolls.
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override {
        const bool rtl = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        if (which != SP_ToolBarHorizontalExtensionButton || rtl)
            return QProxyStyle::standardIcon(which, option, widget);
        // The same three images Qt's own style puts in this icon, each read as the PNG it is.
        QIcon icon;
        for (const char *size : {"8", "16", "32"}) {
            QImageReader reader(
                QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png")
                    .arg(QLatin1String(size)),
                "png");
            reader.setAutoDetectImageFormat(false);
            const QImage image = reader.read();
            if (image.isNull())
                return QProxyStyle::standardIcon(which, option, widget);
            icon.addPixmap(QPixmap::fromImage(image));
        }
        return icon;
    }
};

} // namespace

QStyle *NewProgramStyle() {
    return new ProgramStyle;
}

void InstallProgramStyle() {
    QApplication::setStyle(NewProgramStyle());
}

} // namespace platform
