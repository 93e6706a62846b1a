#include "Desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QScreen>

namespace {

/// Places `box` in the middle of its screen's work area, as the desktop's own message
/// boxes open, rather than over its owner.
void CentreOnScreen(QMessageBox& box)
{
    box.adjustSize();
    const QScreen* screen = box.parentWidget() ? box.parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(), box.size());
    frame.moveCenter(screen->availableGeometry().center());
    box.move(frame.topLeft());
}

class RealDesktop final : public IDesktop {
public:
    void MessageBox(QWidget* owner, const QString& caption, const QString& text, TMsgDlgType icon) override
    {
        QMessageBox::Icon qtIcon = QMessageBox::NoIcon;
        switch (icon) {
        case TMsgDlgType::mtWarning:
            qtIcon = QMessageBox::Warning;
            break;
        case TMsgDlgType::mtError:
            qtIcon = QMessageBox::Critical;
            break;
        case TMsgDlgType::mtInformation:
            qtIcon = QMessageBox::Information;
            break;
        case TMsgDlgType::mtConfirmation:
            qtIcon = QMessageBox::Question;
            break;
        case TMsgDlgType::mtCustom:
            break;
        }
        QMessageBox box(qtIcon, caption, text, QMessageBox::Ok, owner ? owner : QApplication::activeWindow());
        box.setWindowModality(Qt::ApplicationModal);
        box.setEscapeButton(QMessageBox::Ok);
        CentreOnScreen(box);
        box.exec();
    }

    bool OpenUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

IDesktop*& Installed()
{
    static IDesktop* desktop = nullptr;
    return desktop;
}

} // namespace

IDesktop& Desktop()
{
    static RealDesktop real;
    return Installed() ? *Installed() : real;
}

void SetDesktop(IDesktop* desktop)
{
    Installed() = desktop;
}
