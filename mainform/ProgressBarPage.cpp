// The progress bar page: stepping, animating, the marquee and the state cycle.

#include "MainForm.h"

#include <array>

namespace {

/// Normal, Paused, Error and round again: not the enumeration's order.
struct TStateStep {
    TProgressBarState From;
    TProgressBarState To;
    const char* Caption; ///< names the state entered
};
constexpr std::array<TStateStep, 3> kStateCycle{{
    {pbsNormal, pbsPaused, "Cycle State (Paused)"},
    {pbsPaused, pbsError, "Cycle State (Error)"},
    {pbsError, pbsNormal, "Cycle State (Normal)"},
}};

} // namespace

void TForm81::Button5Click(TObject* /*Sender*/)
{
    ProgressBar1->MoveBy(5);
}

void TForm81::Button9Click(TObject* /*Sender*/)
{
    ProgressBar1->MoveBy(-5);
}

void TForm81::Button6Click(TObject* Sender)
{
    const TProgressBarState current = ProgressBar1->State();
    for (const TStateStep& step : kStateCycle) {
        if (step.From == current) {
            ProgressBar1->SetState(step.To);
            As<TButton>(Sender)->SetCaption(QString::fromLatin1(step.Caption));
            return;
        }
    }
}

void TForm81::Button7Click(TObject* Sender)
{
    if (ProgressBar1->Style() != pbstNormal) {
        ProgressBar1->SetStyle(pbstNormal);
        As<TButton>(Sender)->SetCaption(QStringLiteral("Enable Marquee"));
    } else {
        ProgressBar1->SetStyle(pbstMarquee);
        As<TButton>(Sender)->SetCaption(QStringLiteral("Disable Marquee"));
    }
}

void TForm81::Button8Click(TObject* Sender)
{
    if (Timer1->Enabled()) {
        Timer1->SetEnabled(false);
        As<TButton>(Sender)->SetCaption(QStringLiteral("Animate"));
    } else {
        // Throws when no timer can be had; Enabled then reads True already, so the
        // next click takes the branch above.
        Timer1->SetEnabled(true);
        As<TButton>(Sender)->SetCaption(QStringLiteral("Stop Animation"));
    }
}

void TForm81::Timer1Timer(TObject* /*Sender*/)
{
    ProgressBar1->MoveByStep();
}
