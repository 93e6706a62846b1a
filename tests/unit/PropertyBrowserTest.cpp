// The previewer's inspector and switches on real widgets: the component tree in the
// definition's order, picking a control with the mouse, the properties with their
// present values and the places the definition sets them, the outline, the keyboard
// and the names a screen reader reads; palette, scale and style switched live, and the
// window saved as a picture.

#include "PropertyBrowser.h"
#include "FormPreviewer.h"
#include "MessageBar.h"
#include "TestSupport.h"
#include "controls/buttons/TButton.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

const char kDefinition[] = R"(object Form1: TForm
  Caption = 'Inspected'
  ClientWidth = 400
  ClientHeight = 300
  object Bar: TCategoryPanelGroup
    Width = 150
    object Panel1: TCategoryPanel
      Height = 80
      Caption = 'One'
    end
  end
  object Pages: TPageControl
    Left = 150
    Width = 200
    Height = 300
    ActivePage = Page1
    object Page1: TTabSheet
      Caption = 'First'
      object Button1: TButton
        Left = 8
        Top = 8
        Width = 120
        Height = 25
        Caption = 'Click'
        OnClick = Button1Click
      end
    end
    object Page2: TTabSheet
      Caption = 'Second'
    end
  end
end
)";

/// The application's style and palette as they were, whatever a case switched to.
class TLookGuard {
public:
    ~TLookGuard()
    {
        QApplication::setStyle(QStyleFactory::create(m_style));
        QApplication::setPalette(m_palette);
    }

private:
    QString m_style = QApplication::style()->name();
    QPalette m_palette = QApplication::palette();
};

class FormInspector : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("Window.form"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kDefinition);
        f.close();
        m_view = std::make_unique<TFormPreviewer>(path);
        ASSERT_TRUE(m_view->Reload()) << m_view->Error().toStdString();
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    }

    TInspector& Inspector() const { return *m_view->Inspector(); }
    TButton* Button() const { return As<TButton>(m_view->Form()->FindComponent(u"Button1")); }
    QStringList TreeTexts() const
    {
        QStringList texts;
        for (QTreeWidgetItemIterator it(Inspector().Tree()); *it; ++it)
            texts << (*it)->text(0);
        return texts;
    }
    /// The frame's place, in the stage, as the control's own rectangle.
    QRect Framed() const
    {
        const int w = 2;
        return m_view->Outline()->geometry().adjusted(w, w, -w, -w);
    }
    QRect PlaceOf(QWidget* w) const { return QRect(w->mapTo(m_view->Outline()->parentWidget(), QPoint(0, 0)), w->size()); }

    TLookGuard m_look;
    QTemporaryDir m_dir;
    std::unique_ptr<TFormPreviewer> m_view;
};

TEST_F(FormInspector, ListsTheComponentsInTheDefinitionsOrderAndSelectsByKeyboard)
{
    EXPECT_FALSE(Inspector().isVisible());
    QTest::keyClick(m_view.get(), Qt::Key_F12);
    ASSERT_TRUE(Inspector().isVisible());
    EXPECT_EQ(TreeTexts(), (QStringList{"Form1: TForm", "Bar: TCategoryPanelGroup", "Panel1: TCategoryPanel", "Pages: TPageControl",
                                        "Page1: TTabSheet", "Button1: TButton", "Page2: TTabSheet"}));
    // Opened on the window itself, with the focus in the tree; the arrow keys walk it.
    EXPECT_EQ(Inspector().Selected(), m_view->Form());
    ASSERT_TRUE(Inspector().Tree()->hasFocus());
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(Inspector().Tree(), Qt::Key_Down);
    ASSERT_EQ(Inspector().Selected(), Button());

    // Every published property with its value now; those set with their place, in bold.
    const struct {
        const char* Path;
        const char* Value;
        const char* Place; // empty: not set by the definition
    } rows[] = {
        {"Caption", "'Click'", "24:9"},
        {"Width", "120", "22:9"},
        {"OnClick", "(handler)", "25:9"},
        {"Enabled", "True", ""},
        {"Font.Name", nullptr, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Path);
        QTreeWidgetItem* item = Inspector().PropertyRow(QString::fromLatin1(row.Path));
        ASSERT_NE(item, nullptr);
        if (row.Value) {
            EXPECT_EQ(item->text(TInspector::ValueColumn), QString::fromLatin1(row.Value));
        }
        EXPECT_EQ(item->text(TInspector::PlaceColumn), QString::fromLatin1(row.Place));
        EXPECT_EQ(item->font(TInspector::NameColumn).bold(), *row.Place != 0);
    }
    // The values are the control's present ones, not the definition's.
    Button()->SetCaption(QStringLiteral("Changed"));
    Inspector().RefreshValues();
    EXPECT_EQ(Inspector().PropertyRow(QStringLiteral("Caption"))->text(TInspector::ValueColumn), QStringLiteral("'Changed'"));

    // The selected control is outlined in the window; the window itself is not framed.
    ASSERT_TRUE(m_view->Outline()->isVisible());
    EXPECT_EQ(Framed(), PlaceOf(Button()));
    QTest::keyClick(Inspector().Tree(), Qt::Key_Down);
    EXPECT_EQ(Inspector().Selected()->Name(), QStringLiteral("Page2"));
    // A page not shown has nothing to outline.
    EXPECT_FALSE(m_view->Outline()->isVisible());
}

TEST_F(FormInspector, PickModeSelectsTheControlClickedWithoutClickingIt)
{
    QTest::keyClick(m_view.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(m_view->Picking());
    EXPECT_TRUE(m_view->PickAction()->isChecked());
    QTest::mouseClick(Button(), Qt::LeftButton);
    EXPECT_FALSE(m_view->Picking());
    EXPECT_TRUE(Inspector().isVisible());
    EXPECT_EQ(Inspector().Selected(), Button());
    EXPECT_TRUE(m_view->EventLog().isEmpty()) << "the click reached the button";
    EXPECT_EQ(Framed(), PlaceOf(Button()));
    // Out of pick mode a click is the control's again.
    QTest::mouseClick(Button(), Qt::LeftButton);
    EXPECT_EQ(m_view->EventLog(), QStringList{QStringLiteral("Button1.OnClick \u2192 Button1Click")});

    // Escape ends it without a choice.
    m_view->PickAction()->trigger();
    ASSERT_TRUE(m_view->Picking());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_view.get(), Qt::Key_Escape);
    EXPECT_FALSE(m_view->Picking());
    EXPECT_FALSE(m_view->PickAction()->isChecked());
    EXPECT_EQ(Inspector().Selected(), Button());
}

TEST_F(FormInspector, TheSelectionSurvivesAReloadWhereItsNameDoes)
{
    m_view->SetInspectorVisible(true);
    Inspector().Select(Button());
    QByteArray moved(kDefinition);
    moved.replace("Left = 8", "Left = 40");
    ASSERT_TRUE(m_view->Load(moved));
    ASSERT_NE(Button(), nullptr);
    EXPECT_EQ(Inspector().Selected(), Button());
    EXPECT_EQ(Inspector().PropertyRow(QStringLiteral("Left"))->text(TInspector::ValueColumn), QStringLiteral("40"));
    EXPECT_EQ(Framed(), PlaceOf(Button()));
}

TEST_F(FormInspector, EachPartHasANameAScreenReaderReads)
{
    m_view->SetInspectorVisible(true);
    const std::pair<QWidget*, const char*> named[] = {
        {Inspector().Tree(), "Components"},
        {Inspector().Properties(), "Properties"},
        {m_view->ErrorBar(), "Errors"},
    };
    for (const auto& [widget, name] : named) {
        SCOPED_TRACE(name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromLatin1(name));
    }
    // A list box is read with the label that names it, and its value.
    const std::pair<QWidget*, const char*> labelled[] = {
        {m_view->PaletteBox(), "Palette:"},
        {m_view->ScaleBox(), "Scale:"},
        {m_view->StyleBox(), "Style:"},
    };
    for (const auto& [widget, label] : labelled) {
        SCOPED_TRACE(label);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(a, nullptr);
        const auto relations = a->relations(QAccessible::Label);
        ASSERT_EQ(relations.size(), 1);
        EXPECT_EQ(relations.first().first->text(QAccessible::Name), QString::fromLatin1(label));
    }
}

TEST_F(FormInspector, PaletteScaleAndStyleSwitchLiveAndThePictureIsTheWindow)
{
    const QPoint inside(390, 150); // the window's own face, right of the pages
    TForm* before = m_view->Form();
    m_view->SetPaletteChoice(TFormPreviewer::TPaletteChoice::Dark);
    ASSERT_NE(m_view->Form(), nullptr);
    EXPECT_NE(m_view->Form(), before) << "built again in the new palette";
    EXPECT_EQ(m_view->PaletteBox()->currentIndex(), 2);
    const QImage dark = m_view->Picture();
    m_view->SetPaletteChoice(TFormPreviewer::TPaletteChoice::Light);
    const QImage light = m_view->Picture();
    EXPECT_LT(qGray(dark.pixel(inside)), 80);
    EXPECT_GT(qGray(light.pixel(inside)), 200);

    // At scale 2 the window scales itself as on a screen of twice the resolution.
    ASSERT_EQ(Button()->Width(), 120);
    m_view->SetScale(2);
    EXPECT_EQ(m_view->ScaleBox()->currentText(), QStringLiteral("2\u00D7"));
    EXPECT_NEAR(Button()->Width(), 240, 24);
    EXPECT_NEAR(Button()->Height(), 50, 5);
    m_view->SetScale(1.5);
    EXPECT_NEAR(Button()->Width(), 180, 18);
    m_view->SetScale(1);
    EXPECT_EQ(Button()->Width(), 120);

    const QStringList styles = QStyleFactory::keys();
    const QString other = styles.contains(QStringLiteral("Windows"), Qt::CaseInsensitive) ? QStringLiteral("Windows") : styles.last();
    ASSERT_TRUE(m_view->SetStyleName(other));
    EXPECT_EQ(QApplication::style()->name().toLower(), other.toLower());
    EXPECT_EQ(m_view->StyleBox()->currentText().toLower(), other.toLower());
    // The palette chosen stays under the new style.
    EXPECT_GT(qGray(m_view->Picture().pixel(inside)), 200);
    EXPECT_FALSE(m_view->SetStyleName(QStringLiteral("No such style")));

    // The picture is the window as painted, at its size.
    const QString file = m_dir.filePath(QStringLiteral("shot.png"));
    QString error;
    ASSERT_TRUE(m_view->SavePicture(file, &error)) << error.toStdString();
    const QImage saved(file);
    EXPECT_EQ(saved.size(), m_view->Form()->size() * m_view->Form()->devicePixelRatioF());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), m_view->Picture().convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(m_view->SavePicture(m_dir.filePath(QStringLiteral("no/such/folder/shot.png")), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
