#include "Desktop.h"
#include "WindowCentring.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QShowEvent>

#include <memory>

namespace {

/// A message box that opens in the middle of the screen's work area, frame and all, as
/// the desktop's own message boxes open, rather than over its owner.
class TCentredMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override
    {
        // Its size is final only once the box has laid itself out for showing.
        QMessageBox::showEvent(e);
        if (m_centring || e->spontaneous())
            return;
        m_centring = std::make_unique<TWindowCentring>(*this);
        m_centring->Begin();
    }

private:
    std::unique_ptr<TWindowCentring> m_centring;
};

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
        TCentredMessageBox box(qtIcon, caption, text, QMessageBox::Ok, owner ? owner : QApplication::activeWindow());
        box.setWindowModality(Qt::ApplicationModal);
        box.setEscapeButton(QMessageBox::Ok);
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
