/*
 * Puts message boxes and links on the real desktop through Qt, or hands out the substitute that
 * was installed; the choice is made anew at each call of Desktop().
 */
#include "Desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>

namespace {

class RealDesktop final : public IDesktop {
public:
    void MessageBox(QWidget* owner, const QString& caption, const QString& text, TMsgDlgType icon) override
    {
        QMessageBox::Icon qtIcon = QMessageBox::NoIcon;
        switch (icon) {
        case TMsgDlgType::mtWarning: qtIcon = QMessageBox::Warning; break;
        case TMsgDlgType::mtError: qtIcon = QMessageBox::Critical; break;
        case TMsgDlgType::mtInformation: qtIcon = QMessageBox::Information; break;
        case TMsgDlgType::mtConfirmation: qtIcon = QMessageBox::Question; break;
        case TMsgDlgType::mtCustom: break;
        }
        // Without an owner the active window becomes the parent; if there is none either, the box
        // has no parent.
        QMessageBox box(qtIcon, caption, text, QMessageBox::Ok, owner ? owner : QApplication::activeWindow());
        box.setWindowModality(Qt::ApplicationModal);
        // Runs a nested event loop, so the caller waits here until the box is closed.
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
