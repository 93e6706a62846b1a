// Any bytes, saved over a definition the previewer shows: read and decoded as the file,
// loaded with stand-in handlers, with a page and a panel chosen by the user beforehand
// and carried across. The bar shows exactly when the checker finds an error, with its
// first line; the good definition that follows loads again and gets its state back.
// Half the inputs are shown as any definition is, placeholders and all.

#include "Definitions.h"
#include "FormPreviewer.h"
#include "MessageBar.h"
#include "application/RegisterComponents.h"
#include "controls/pages/TPageControl.h"
#include "controls/sidebar/TCategoryPanel.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const QByteArray kGood = R"(object Form1: TForm
  Caption = 'Preview'
  ClientWidth = 400
  ClientHeight = 300
  OnCreate = FormCreate
  object Bar: TCategoryPanelGroup
    Width = 150
    object Panel1: TCategoryPanel
      Height = 80
      Caption = 'One'
    end
    object Panel2: TCategoryPanel
      Height = 80
      Caption = 'Two'
    end
  end
  object Pages: TPageControl
    Left = 150
    Width = 250
    Height = 300
    ActivePage = Page1
    object Page1: TTabSheet
      Caption = 'First'
    end
    object Page2: TTabSheet
      Caption = 'Second'
    end
  end
end
)";

struct TFixture {
    QApplication* App;
    QTemporaryDir Dir;
    TFormPreviewer* View;
};

TFixture& Fixture()
{
    static TFixture* fixture = [] {
        static int argc = 1;
        static char name[] = "formview_fuzz";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* f = new TFixture{new QApplication(argc, argv), {}, nullptr};
        InstallFontSubstitutes();
        RegisterComponents();
        f->View = new TFormPreviewer(f->Dir.filePath(QStringLiteral("Fuzz.form")));
        f->View->show();
        return f;
    }();
    return *fixture;
}

template <class T>
T* Find(TFormPreviewer& view, QStringView name)
{
    return view.Form() ? As<T>(view.Form()->FindComponent(name)) : nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TFormPreviewer& view = *Fixture().View;
    // Every other input as any definition is shown, against the checker's lenient word.
    const bool lenient = size % 2 == 1;
    view.SetLenient(lenient);
    if (!view.Load(kGood))
        __builtin_trap();
    Find<TPageControl>(view, u"Pages")->SetActivePageIndex(1);
    Find<TCategoryPanel>(view, u"Panel2")->Collapse();

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool loaded = view.Load(bytes);
    QApplication::processEvents();
    const TDefinitionCheck check = CheckDefinition(bytes, lenient);
    if (loaded != check.Errors.isEmpty() || view.ErrorBar()->isVisibleTo(&view) == loaded)
        __builtin_trap(); // the previewer and the checker disagree
    const QString path = Fixture().Dir.filePath(QStringLiteral("Fuzz.form"));
    if (!loaded && view.Error().section(u'\n', 0, 0) != path + QStringLiteral(": ") + check.Errors.first())
        __builtin_trap(); // another first error than the checker's

    if (!view.Load(kGood) || !view.Error().isEmpty())
        __builtin_trap();
    // Where the last save was a good one, its own page and panels hold; else the user's.
    TPageControl* pages = Find<TPageControl>(view, u"Pages");
    TCategoryPanel* panel = Find<TCategoryPanel>(view, u"Panel2");
    if (!pages || !panel || (!loaded && (pages->ActivePageIndex() != 1 || !panel->Collapsed())))
        __builtin_trap();
    return 0;
}
