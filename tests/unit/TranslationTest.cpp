// The program in German: its own texts and Qt's, loaded for the desktop's language;
// the definition's captions stay as written.

#include "TestSupport.h"
#include "controls/common/TProgressBar.h"
#include "controls/sidebar/TCategoryPanel.h"
#include "controls/sidebar/TCategoryPanelAccessible.h"
#include "mainform/MainForm.h"
#include "platform/Desktop.h"
#include "platform/Translations.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Translations, GermanAccessibleTextsAndTheMessageBoxsButtonCaptionsAsWritten)
{
    {
        const TTranslations english(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(english.Installed(), 0) << "the texts are written in English";
    }
    const TTranslations german(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_EQ(german.Installed(), 2) << "ours and Qt's";

    TForm81 form(nullptr);
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(form.CategoryPanel4);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->actionInterface(), nullptr);
    // The action keeps its name; what is read out is German.
    EXPECT_EQ(panel->actionInterface()->localizedActionName(TCategoryPanelAccessible::ExpandAction()), QStringLiteral("Aufklappen"));
    EXPECT_EQ(panel->text(QAccessible::Name), QStringLiteral("This is a Category Panel"));
    form.ProgressBar1->SetPosition(form.ProgressBar1->Min());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.ProgressBar1)->text(QAccessible::Value), QStringLiteral("0 %"));

    // The real message box: its button in Qt's own German (whose "OK" is "OK" too, so
    // Qt's catalogue is seen in force by the box's other words as well).
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        box->buttons().front()->click();
    });
    SetDesktop(nullptr);
    Desktop().MessageBox(nullptr, QStringLiteral("Showcase"), QStringLiteral("Left Button Clicked"), TMsgDlgType::mtCustom);
    EXPECT_EQ(buttons, QStringList{QCoreApplication::translate("QPlatformTheme", "OK")});
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}
