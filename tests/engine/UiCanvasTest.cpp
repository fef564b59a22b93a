// Canvas layout, draw list, hit test and the small widgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/UiButton.h"
#include "engine/UiCanvasGroup.h"
#include "engine/UiImage.h"
#include "engine/UiProgressBar.h"
#include "engine/UiText.h"

using namespace engine;

namespace {

// Checks where interface elements land on the screen, in which order they are drawn and which one
// a touch reaches. The fixture loads an empty scene and sets a 1080 x 1920 screen, on which one
// reference unit is one pixel. Tests then build canvases, hang elements below them through the
// parent's transform and change them directly; rectangles, draw lists and hits are asked for right
// after a change, with no frame run in between. The text tests at the end need no canvas: they
// cover decoding and measuring.
class UiCanvasTest : public ::testing::Test {
protected:
    UiCanvasTest() {
        engine.Scenes().Register("Ui", [](Scene&) {});
        engine.Scenes().LoadScene("Ui");
        SetScreen(1080, 1920);
    }
    void SetScreen(int width, int height) {
        engine.GetScreen().width = width;
        engine.GetScreen().height = height;
    }
    Canvas& MakeCanvas(int sortOrder = 0) {
        Canvas& c = engine.ActiveScene()->CreateObject("Canvas").AddComponent<Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }
    template <typename T> T& Add(const std::string& name, Component& parent) {
        return engine.ActiveScene()->CreateObject(name, &parent.transform()).AddComponent<T>();
    }
    // An element of `size` reference units centred on `center` of a canvas.
    template <typename T> T& AddAt(const std::string& name, Component& parent, Vec2 center, Vec2 size) {
        T& e = Add<T>(name, parent);
        // Both anchors sit in the parent's lower left corner, so the position counts from there,
        // also when the parent is a panel and not the canvas.
        e.SetAnchors({0, 0}, {0, 0});
        e.SetAnchoredPosition(center);
        e.sizeDelta = size;
        return e;
    }

    Engine engine;
};

void ExpectRect(const UiRect& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

// Anchors are fractions of the parent, the pivot a fraction of the element; position and size are
// in reference units. The expected rectangles are in pixels, with y growing upwards.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    UiRect onSmallPhone;  // 540 x 960: half a pixel per reference unit
    UiRect onTallPhone;   // 1080 x 2400: the canvas grows to 1080 x 2400 units
};

TEST_F(UiCanvasTest, AnchoredRectsFollowTheScreen) {
    // Size is added to the span between the anchors. Stretched over 1080 units, -100 leaves 980,
    // centred from 50 to 1030; at half a pixel per unit that is 25 to 515. For the button, pivot 1
    // puts the right edge at 1080 - 40 = 1040 and the left one at 740.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
         {{220, 455}, {320, 505}}, {{440, 1150}, {640, 1250}}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150},
         {{0, 885}, {540, 960}}, {{0, 2250}, {1080, 2400}}},
        {"bottom-right button", {1, 0}, {1, 0}, {1, 0}, {-40, 60}, {300, 200},
         {{370, 30}, {520, 130}}, {{740, 60}, {1040, 260}}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200},
         {{25, 50}, {515, 910}}, {{50, 100}, {1030, 2300}}},
    };
    Canvas& canvas = MakeCanvas();
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        UiImage& image = Add<UiImage>(c.what, canvas);
        image.SetAnchors(c.anchorMin, c.anchorMax, c.pivot);
        image.SetAnchoredPosition(c.position);
        image.sizeDelta = c.size;
        SetScreen(540, 960);
        ExpectRect(image.ScreenRect(), c.onSmallPhone.min, c.onSmallPhone.max);
        SetScreen(1080, 2400);
        ExpectRect(image.ScreenRect(), c.onTallPhone.min, c.onTallPhone.max);
    }
}

TEST_F(UiCanvasTest, ScaleFactorIsTheSmallerOfWidthAndHeight) {
    Canvas& canvas = MakeCanvas();
    SetScreen(1536, 2048);  // a tablet: height decides, width gains room
    // Width would allow 1536 / 1080, about 1.42; height allows about 1.07, which is smaller and
    // wins. The canvas is then 1536 / 1.0667 = 1440 units wide instead of 1080.
    EXPECT_NEAR(canvas.ScaleFactor(), 2048.0f / 1920.0f, 1e-5f);
    EXPECT_NEAR(canvas.Size().x, 1440, 1e-2f);
    EXPECT_NEAR(canvas.Size().y, 1920, 1e-2f);
    SetScreen(0, 0);  // a minimised window lays out nothing, and divides by nothing
    EXPECT_EQ(canvas.ScaleFactor(), 0);
    EXPECT_FALSE(Canvas::IsPointerOverUI({0, 0}));
}

TEST_F(UiCanvasTest, ScaleAndPositionOfAParentCarryToItsChildren) {
    Canvas& canvas = MakeCanvas();
    UiImage& panel = Add<UiImage>("Panel", canvas);
    panel.sizeDelta = {600, 400};
    panel.SetAnchoredPosition({100, 0});
    // Scaled by 2, the 600 x 400 panel covers 1200 x 800 pixels: from 640 - 600 = 40 to 1240
    // across and from 560 to 1360 up.
    panel.transform().SetLocalScale({2, 2, 1});  // what a popup's scale tween does
    UiText& corner = Add<UiText>("Corner", panel);
    corner.SetAnchors({0, 1}, {0, 1}, {0, 1});
    corner.sizeDelta = {100, 50};

    // The panel grows about its pivot at (640, 960).
    ExpectRect(panel.ScreenRect(), {40, 560}, {1240, 1360});
    ExpectRect(corner.ScreenRect(), {40, 1260}, {240, 1360});

    const auto items = canvas.DrawList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].element, &corner);
    EXPECT_FLOAT_EQ(items[1].pixelsPerUnit, 2);  // text is drawn twice as large
    ExpectRect(items[1].rect, {40, 1260}, {240, 1360});

    // Moving the transform moves the element: tweens need nothing else.
    panel.transform().SetLocalPosition({0, 0, 0});
    // The panel is anchored by its centre to the canvas centre, so zero local position and zero
    // anchored position coincide. Its corner text shifts left by the same 100 pixels.
    EXPECT_EQ(panel.AnchoredPosition(), Vec2(0, 0));
    ExpectRect(corner.ScreenRect(), {-60, 1260}, {140, 1360});
}

TEST_F(UiCanvasTest, PlainObjectsGroupWithoutAddingARectangle) {
    Canvas& canvas = MakeCanvas();
    UiElement& frame = Add<UiElement>("Frame", canvas);
    frame.SetAnchors({0, 0}, {0, 0}, {0, 0});
    frame.sizeDelta = {400, 400};
    GameObject& group = engine.ActiveScene()->CreateObject("Group", &frame.transform());
    UiImage& inside = engine.ActiveScene()->CreateObject("Inside", &group.transform()).AddComponent<UiImage>();
    // The group has no rectangle of its own, so stretching fills the frame two levels up.
    inside.Stretch();
    ExpectRect(inside.ScreenRect(), {0, 0}, {400, 400});

    UiImage& loose = engine.ActiveScene()->CreateObject("Loose").AddComponent<UiImage>();
    ExpectRect(loose.ScreenRect(), {0, 0}, {0, 0});  // on no canvas
}

TEST_F(UiCanvasTest, HitTestFindsTheTopmostActiveTarget) {
    Canvas& canvas = MakeCanvas();
    UiImage& backdrop = AddAt<UiImage>("Backdrop", canvas, {540, 960}, {1080, 1920});
    UiImage& panel = AddAt<UiImage>("Panel", canvas, {540, 960}, {600, 600});
    // The centre is at 240 + 300 = 540 across and 660 + 100 = 760 up, so the button covers 440 to
    // 640 and 710 to 810.
    UiImage& button = AddAt<UiImage>("Button", panel, {300, 100}, {200, 100});  // panel spans 240..840
    UiText& caption = Add<UiText>("Caption", button);
    caption.Stretch();
    caption.raycastTarget = false;  // a caption lets touches through to its button
    UiElement& frame = AddAt<UiElement>("Frame", canvas, {540, 960}, {100, 100});  // a bare rect is no target
    (void)frame;

    // Exactly on the button's lower edge at 710, so the edge itself has to count as a hit.
    const Vec2 onButton(540, 710);
    const Vec2 onPanel(300, 1000);
    const Vec2 offPanel(100, 100);
    EXPECT_EQ(Canvas::RaycastAll(onButton), &button);
    EXPECT_EQ(Canvas::RaycastAll(onPanel), &panel);
    // The bare frame lies over the panel at this point, yet the panel is found.
    EXPECT_EQ(Canvas::RaycastAll({540, 960}), &panel);
    EXPECT_EQ(Canvas::RaycastAll(offPanel), &backdrop);

    backdrop.gameObject().SetActive(false);
    EXPECT_FALSE(Canvas::IsPointerOverUI(offPanel));
    EXPECT_TRUE(Canvas::IsPointerOverUI(onPanel));

    panel.gameObject().SetActive(false);  // a hidden panel takes its children along
    EXPECT_FALSE(Canvas::IsPointerOverUI(onButton));
    panel.gameObject().SetActive(true);

    panel.SetEnabled(false);  // a disabled image is gone, its children stay
    EXPECT_FALSE(Canvas::IsPointerOverUI(onPanel));
    EXPECT_EQ(Canvas::RaycastAll(onButton), &button);
    panel.SetEnabled(true);

    button.transform().SetLocalScale({0, 0, 1});  // scaled to nothing by a closing tween
    EXPECT_EQ(Canvas::RaycastAll(onButton), &panel);
}

TEST_F(UiCanvasTest, CanvasGroupThatDoesNotBlockRaycastsLetsTouchesThrough) {
    Canvas& canvas = MakeCanvas();
    UiImage& backdrop = AddAt<UiImage>("Backdrop", canvas, {540, 960}, {1080, 1920});
    UiImage& fader = AddAt<UiImage>("Fader", canvas, {540, 960}, {1080, 1920});
    UiImage& child = AddAt<UiImage>("Child", fader, {540, 960}, {100, 100});
    UiCanvasGroup& group = fader.gameObject().AddComponent<UiCanvasGroup>();

    // The setting covers the group's own image and what lies below it in the tree: at the centre
    // the child is passed over too, and both touches reach the backdrop.
    group.blocksRaycasts = false;
    EXPECT_EQ(Canvas::RaycastAll({540, 960}), &backdrop);
    EXPECT_EQ(Canvas::RaycastAll({10, 10}), &backdrop);

    group.SetEnabled(false);  // a disabled group has no say
    EXPECT_EQ(Canvas::RaycastAll({540, 960}), &child);

    group.SetEnabled(true);
    group.blocksRaycasts = true;
    group.alpha = 0;  // invisible still blocks, as the fader relies on
    EXPECT_EQ(Canvas::RaycastAll({10, 10}), &fader);
}

// The rectangles handed out for testing many points at once must hold exactly
// the points the hit test finds something under, whatever hides or lets through.
TEST_F(UiCanvasTest, TargetRectsHoldExactlyThePointsOverTheInterface) {
    Canvas& hud = MakeCanvas(0);
    Canvas& popups = MakeCanvas(1);
    UiImage& panel = AddAt<UiImage>("Panel", hud, {300, 300}, {400, 400});
    AddAt<UiImage>("Button", panel, {100, 100}, {100, 100});
    UiText& caption = AddAt<UiText>("Caption", panel, {300, 300}, {100, 100});
    caption.raycastTarget = false;
    UiImage& fader = AddAt<UiImage>("Fader", popups, {700, 1200}, {500, 500});
    UiCanvasGroup& outer = fader.gameObject().AddComponent<UiCanvasGroup>();
    UiImage& card = AddAt<UiImage>("Card", fader, {250, 250}, {200, 200});
    card.gameObject().AddComponent<UiCanvasGroup>();  // blocks, but the group above decides
    AddAt<UiImage>("Hidden", hud, {900, 300}, {200, 200}).gameObject().SetActive(false);
    // A canvas inside another is walked on its own, with its own groups.
    UiImage& sheet = AddAt<UiImage>("Sheet", hud, {800, 1600}, {300, 300});
    sheet.gameObject().AddComponent<Canvas>();
    UiCanvasGroup& sheetGroup = AddAt<UiImage>("Tab", sheet, {0, 0}, {100, 100}).gameObject().AddComponent<UiCanvasGroup>();

    // Compares the two answers on a grid of 28 x 49 points, 40 pixels apart. Rectangles may
    // overlap, so one that contains the point is enough. The first mismatch leaves the lambda and
    // names the state and the point.
    const auto agree = [&](const char* state) {
        SCOPED_TRACE(state);
        const std::vector<UiRect> rects = Canvas::RaycastTargetRects();
        for (float x = 0; x <= 1080; x += 40)
            for (float y = 0; y <= 1920; y += 40) {
                const Vec2 p(x, y);
                const bool inRects = std::any_of(rects.begin(), rects.end(), [&](const UiRect& r) { return r.Contains(p); });
                ASSERT_EQ(inRects, Canvas::IsPointerOverUI(p)) << x << "," << y;
            }
    };
    agree("all shown");
    EXPECT_FALSE(Canvas::IsPointerOverUI({800, 1600}));  // the inner canvas's own object is no target
    EXPECT_TRUE(Canvas::IsPointerOverUI({700, 1200}));
    outer.blocksRaycasts = false;
    agree("the popup lets touches through, its card too");
    EXPECT_FALSE(Canvas::IsPointerOverUI({700, 1200}));
    panel.SetEnabled(false);
    agree("a disabled panel, its button kept");
    sheetGroup.blocksRaycasts = false;
    agree("a group inside the inner canvas lets touches through");
    // Marks the component for destruction, but no frame runs before the check, so a pending group
    // must already be ignored and the fader must block again.
    Destroy(outer);
    agree("a group on its way out has no say");
    EXPECT_TRUE(Canvas::IsPointerOverUI({700, 1200}));
    popups.SetEnabled(false);
    agree("a canvas switched off");
}

TEST_F(UiCanvasTest, DrawOrderFollowsSiblingsAndSortOrder) {
    Canvas& hud = MakeCanvas(0);
    UiImage& first = AddAt<UiImage>("First", hud, {540, 960}, {100, 100});
    UiImage& second = AddAt<UiImage>("Second", hud, {540, 960}, {100, 100});
    EXPECT_EQ(Canvas::RaycastAll({540, 960}), &second);
    // Moves the first image after its sibling, which puts it on top: later siblings are drawn
    // later and hit first.
    first.transform().SetSiblingIndex(1);
    EXPECT_EQ(first.transform().SiblingIndex(), 1);
    EXPECT_EQ(Canvas::RaycastAll({540, 960}), &first);
    EXPECT_EQ(hud.DrawList().back().element, &first);
    second.transform().SetSiblingIndex(99);  // clamped to the last place
    EXPECT_EQ(Canvas::RaycastAll({540, 960}), &second);

    Canvas& popups = MakeCanvas(10);
    Canvas& underlay = MakeCanvas(-1);  // made last, drawn first
    UiImage& popup = AddAt<UiImage>("Popup", popups, {540, 960}, {100, 100});
    AddAt<UiImage>("Under", underlay, {540, 960}, {100, 100});
    EXPECT_EQ(Canvas::RaycastAll({540, 960}), &popup);
    const auto all = Canvas::All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.front(), &underlay);
    EXPECT_EQ(all.back(), &popups);

    popups.gameObject().SetActive(false);
    EXPECT_EQ(Canvas::RaycastAll({540, 960}), &second);
    engine::Destroy(hud.gameObject());  // pending destruction already counts
    // The underlay's image covers this point too and may now be found, so the check rules out just
    // the image of the canvas being destroyed.
    EXPECT_NE(Canvas::RaycastAll({540, 960}), &second);
}

TEST_F(UiCanvasTest, DrawListAppliesGroupAlphaAndButtonTint) {
    Canvas& canvas = MakeCanvas();
    UiImage& panel = AddAt<UiImage>("Panel", canvas, {540, 960}, {600, 600});
    panel.color = Color(1, 0, 0, 0.8f);
    // Group alpha multiplies down the tree: the panel gets 0.8 x 0.5 = 0.4 and the inner image 0.5
    // x 0.5 = 0.25.
    panel.gameObject().AddComponent<UiCanvasGroup>().alpha = 0.5f;
    UiImage& inner = AddAt<UiImage>("Inner", panel, {300, 300}, {100, 100});
    inner.gameObject().AddComponent<UiCanvasGroup>().alpha = 0.5f;
    UiButton& button = inner.gameObject().AddComponent<UiButton>();
    UiImage& hidden = AddAt<UiImage>("Hidden", panel, {300, 300}, {100, 100});
    hidden.gameObject().SetActive(false);

    auto items = canvas.DrawList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].element, &panel);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(items[1].color.a, 0.25f);
    EXPECT_FLOAT_EQ(items[1].color.r, button.normalColor.r);

    button.interactable = false;
    // The list is a snapshot, so it is built again to show the new tint. The disabled colour's own
    // alpha multiplies with the 0.25 from the groups.
    items = canvas.DrawList();
    EXPECT_FLOAT_EQ(items[1].color.r, button.disabledColor.r);
    EXPECT_FLOAT_EQ(items[1].color.a, button.disabledColor.a * 0.25f);
}

TEST_F(UiCanvasTest, ProgressBarClampsAndDrivesItsFill) {
    Canvas& canvas = MakeCanvas();
    UiImage& background = AddAt<UiImage>("Slider", canvas, {540, 960}, {800, 40});
    UiProgressBar& bar = background.gameObject().AddComponent<UiProgressBar>();
    UiImage& fill = Add<UiImage>("Fill", background);
    fill.Stretch();
    fill.fillMethod = UiFillMethod::Horizontal;
    bar.fillImage = &fill;

    // NaN needs its own case: ordered comparisons with it are false, so a clamp built on them
    // could let it through. Zero must come out, both in the value and in the image.
    const struct { float in, out; } cases[] = {{0.4f, 0.4f}, {1.5f, 1}, {-2, 0}, {NAN, 0}, {1, 1}};
    for (const auto& c : cases) {
        bar.SetValue(c.in);
        EXPECT_FLOAT_EQ(bar.Value(), c.out) << c.in;
        EXPECT_FLOAT_EQ(fill.fillAmount, c.out) << c.in;
    }
    bar.SetValue(0.25f);
    // The bar spans 140 to 940; a quarter of 800 is 200, so the filled part ends at 340.
    ExpectRect(fill.FilledRect(fill.ScreenRect()), {140, 940}, {340, 980});
}

TEST(UiTextTest, DecodesUtf8AndSurvivesMalformedBytes) {
    // A byte that is not part of a valid sequence becomes one U+FFFD, so a three-byte surrogate
    // gives three marks and an overlong pair gives two. Decoding starts afresh at the next byte,
    // which is how the "a" after the stray byte survives.
    const struct {
        const char* what;
        std::string bytes;
        std::u32string codePoints;
    } cases[] = {
        {"ascii", "Ab", U"Ab"},
        {"two bytes", "\xC3\xA9", U"\u00E9"},
        {"chinese", "\xE5\x8A\xA0\xE8\xBD\xBD", U"\u52A0\u8F7D"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation", "\x80" "a", U"\uFFFDa"},
        {"overlong", "\xC0\x80", U"\uFFFD\uFFFD"},
        {"overlong three", "\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"truncated at end", "a\xE5\x8A", U"a\uFFFD\uFFFD"},
        {"beyond unicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        std::u32string decoded;
        // NextCodePoint moves pos on by itself. It has to advance by at least one byte even on bad
        // input, or this loop would never end.
        for (size_t pos = 0; pos < c.bytes.size();) decoded += NextCodePoint(c.bytes, pos);
        EXPECT_EQ(decoded, c.codePoints) << c.what;
    }
}

TEST(UiTextTest, MeasureUsesTheInstalledHookOrTheDefault) {
    // ASCII characters take half the font size and a line is one font size high: 5 x 20 = 100
    // wide.
    EXPECT_EQ(UiText::DefaultMeasure("Score", 40), Vec2(100, 40));
    // The Chinese characters take the whole font size: 3 x 40 plus three dots at 20 gives 180.
    EXPECT_EQ(UiText::DefaultMeasure("\xE5\x8A\xA0\xE8\xBD\xBD\xE4\xB8\xAD...", 40), Vec2(180, 40));  // 加载中...
    EXPECT_EQ(UiText::DefaultMeasure("ab\n\xE5\x8A\xA0", 40), Vec2(40, 80));
    EXPECT_EQ(UiText::DefaultMeasure("", 40), Vec2(0, 0));

    Engine engine;
    engine.Scenes().Register("Ui", [](Scene&) {});
    engine.Scenes().LoadScene("Ui");
    UiText& label = engine.ActiveScene()->CreateObject("Label").AddComponent<UiText>();
    label.text = "+12";
    label.fontSize = 60;
    EXPECT_EQ(label.Measure(), Vec2(90, 60));
    // The hook is set on the class, not on one label, and replaces the default entirely: three
    // bytes x 60 = 180 wide and 2 x 60 = 120 high.
    UiText::SetMeasure([](const std::string& text, float size) { return Vec2(text.size() * size, 2 * size); });
    EXPECT_EQ(label.Measure(), Vec2(180, 120));
    // An empty function brings the default back; without this the hook would stay in place for
    // later tests in the process.
    UiText::SetMeasure({});
    EXPECT_EQ(label.Measure(), Vec2(90, 60));
}

}  // namespace
