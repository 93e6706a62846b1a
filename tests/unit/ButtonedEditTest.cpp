// The buttoned edit's buttons: images by state, and sizes from the image list.

#include "ControlTestSupport.h"
#include "controls/common/TImageList.h"
#include "controls/edits/TButtonedEdit.h"

#include <QEnterEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

// Checks a line edit with a button at each end: which image a button shows in each state, where it
// sits, and whom its click event names as sender. The first test sets indexes on a bare
// TEditButton; the others go through a TButtonedEdit, whose buttons take size and pictures from an
// attached image list. A button has an area only once it is visible and the edit has images, so
// both are set before a face is clicked or grabbed. Each image list is declared before its edit
// and so outlives it.
TEST(ButtonedEdit, StateImagesFallBackToImageIndex)
{
    struct Case {
        const char* Name;
        int Image, Hot, Pressed, Disabled;
        int Normal, HotShown, PressedShown, DisabledShown;
    };
    // Each row holds the four indexes written, then the four expected. With -1 the hot, pressed
    // and disabled states take the normal index (7 in the first row), but the normal state never
    // borrows from them.
    const Case cases[] = {
        {"all -1 but the image", 7, -1, -1, -1, 7, 7, 7, 7},
        {"each state its own", 1, 2, 3, 4, 1, 2, 3, 4},
        {"nothing at all", -1, -1, -1, -1, -1, -1, -1, -1},
        {"states without a normal image", -1, 2, -1, 4, -1, 2, -1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TEditButton b;
        b.SetImageIndex(c.Image);
        b.SetHotImageIndex(c.Hot);
        b.SetPressedImageIndex(c.Pressed);
        b.SetDisabledImageIndex(c.Disabled);
        EXPECT_EQ(b.ShownImageIndex(TEditButtonState::Normal), c.Normal);
        EXPECT_EQ(b.ShownImageIndex(TEditButtonState::Hot), c.HotShown);
        EXPECT_EQ(b.ShownImageIndex(TEditButtonState::Pressed), c.PressedShown);
        EXPECT_EQ(b.ShownImageIndex(TEditButtonState::Disabled), c.DisabledShown);
    }
}

TEST(ButtonedEdit, ButtonsTakeTheImageSizeAndNoneWithoutImages)
{
    TImageList images(nullptr);
    images.SetWidth(20);
    images.SetHeight(12);
    TButtonedEdit edit(nullptr);
    edit.LeftButton()->SetVisible(true);
    // Being visible is not enough: without an image list the rectangle is empty and the text gets
    // no margin.
    EXPECT_TRUE(edit.ButtonRect(edit.LeftButton()).isEmpty());
    EXPECT_EQ(edit.textMargins().left(), 0);

    edit.SetImages(&images);
    EXPECT_EQ(edit.ButtonRect(edit.LeftButton()), QRect(2, 2, 20, 12));
    // The 2 pixels before the button plus its 20 of width: the text starts where the button ends.
    EXPECT_EQ(edit.textMargins().left(), 22);
    EXPECT_TRUE(edit.ButtonRect(edit.RightButton()).isEmpty()); // hidden by default

    edit.RightButton()->SetVisible(true);
    EXPECT_EQ(edit.ButtonRect(edit.RightButton()), QRect(121 - 2 - 20, 2, 20, 12));
    EXPECT_EQ(edit.textMargins().right(), 22);
}

TEST(ButtonedEdit, ClickRaisesTheButtonsEventWithTheEditAsSender)
{
    // The list holds no pictures; its image size alone gives the buttons a face to click.
    TImageList images(nullptr);
    TButtonedEdit edit(nullptr);
    edit.SetImages(&images);
    edit.LeftButton()->SetVisible(true);
    edit.RightButton()->SetVisible(true);
    edit.show();
    std::vector<std::pair<char, TObject*>> clicks;
    edit.OnLeftButtonClick = [&](TObject* s) { clicks.emplace_back('L', s); };
    edit.OnRightButtonClick = [&](TObject* s) { clicks.emplace_back('R', s); };
    QTest::mouseClick(edit.ButtonFace(edit.RightButton()), Qt::LeftButton);
    QTest::mouseClick(edit.ButtonFace(edit.LeftButton()), Qt::LeftButton);
    // A disabled button is no button to click.
    edit.LeftButton()->SetEnabled(false);
    QTest::mouseClick(edit.ButtonFace(edit.LeftButton()), Qt::LeftButton);
    // Two entries only, in click order: the third click, on the disabled button, adds nothing.
    const std::vector<std::pair<char, TObject*>> want{{'R', &edit}, {'L', &edit}};
    EXPECT_EQ(clicks, want);
}

TEST(ButtonedEdit, EachStateDrawsItsImage)
{
    TImageList images(nullptr);
    // A colour's position here is also its index in the list, which the index writes below rely
    // on.
    const QRgb colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00}; // normal, hot, pressed, disabled
    for (QRgb c : colours) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(QColor::fromRgb(c));
        images.Add(picture);
    }
    TButtonedEdit edit(nullptr);
    edit.SetImages(&images);
    TEditButton* b = edit.LeftButton();
    b->SetVisible(true);
    b->SetImageIndex(0);
    b->SetHotImageIndex(1);
    b->SetPressedImageIndex(2);
    b->SetDisabledImageIndex(3);
    edit.show();
    QWidget* face = edit.ButtonFace(b);
    // Grabs the face anew on each call, so every check sees the state of that moment.
    auto shown = [&] { return PixelAt(Grab(face), 8, 8); };

    EXPECT_EQ(shown(), colours[0]);
    QEnterEvent enter(QPointF(8, 8), QPointF(8, 8), face->mapToGlobal(QPointF(8, 8)));
    QApplication::sendEvent(face, &enter);
    EXPECT_EQ(shown(), colours[1]);
    QTest::mousePress(face, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(shown(), colours[2]);
    QTest::mouseRelease(face, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(shown(), colours[1]); // released over it: hot
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(face, &leave);
    EXPECT_EQ(shown(), colours[0]);
    b->SetEnabled(false);
    EXPECT_EQ(shown(), colours[3]);
}
