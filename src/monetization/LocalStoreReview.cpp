/*
 * Builds a five-star rating card in code and turns its outcome into one completion callback.
 * LaunchReviewFlow hands its callback to ReviewCard::Show, which stores it on the card and wires
 * the star and dismiss buttons to Close. Close logs the choice, destroys the card's object and
 * runs the callback. The star count goes to the log alone, so the caller cannot tell a rating from
 * a dismissal.
 */
#include "monetization/LocalStoreReview.h"

#include <string>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "texts/Language.h"

namespace sdk {
namespace {

engine::UiText& Label(engine::Scene& scene, engine::Transform& parent, const char* name, const std::string& text,
                      float size, const engine::Color& color) {
    auto& label = scene.CreateObject(name, &parent).AddComponent<engine::UiText>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    return label;
}

}  // namespace

// Needs an active scene, because every object of the card is created in it.
ReviewCard& ReviewCard::Show(std::function<void()> onClosed) {
    engine::Scene& scene = *engine::Engine::Current().ActiveScene();
    engine::GameObject& root = scene.CreateObject("ReviewCard");
    root.AddComponent<engine::Canvas>().sortOrder = kSortOrder;
    ReviewCard& card = root.AddComponent<ReviewCard>();
    card.onClosed = std::move(onClosed);

    auto& shade = scene.CreateObject("Shade", &root.transform()).AddComponent<engine::UiImage>();
    shade.Stretch();
    shade.color = engine::Color(0, 0, 0, 0.55f);

    auto& panel = scene.CreateObject("Panel", &root.transform()).AddComponent<engine::UiImage>();
    panel.sizeDelta = {860, 620};
    panel.fitInParent = true;  // a short landscape screen shrinks the card, above the banner's strip
    panel.fitClearBelow = 150;
    panel.color = engine::Color::FromHex(0xfdf6e3);
    engine::Transform& p = panel.transform();

    const engine::Color ink = engine::Color::FromHex(0x2b3a33);
    // Title and hint share the top-centre anchor, so offsets of -90 and -175 put the hint 85 units
    // below the title.
    auto& title = Label(scene, p, "Title", texts::Get(texts::TextId::ReviewTitle), 72, ink);
    title.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    title.sizeDelta = {800, 110};
    title.SetAnchoredPosition({0, -90});
    auto& hint = Label(scene, p, "Hint", texts::Get(texts::TextId::ReviewHint), 44, ink);
    hint.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    hint.sizeDelta = {800, 70};
    hint.SetAnchoredPosition({0, -175});

    for (int i = 1; i <= 5; ++i) {
        auto& star = Label(scene, p, "Star", "\u2605", 120, engine::Color::FromHex(0xf2a93b));
        star.sizeDelta = {140, 140};
        // Star i sits at (i - 3) * 150, giving -300, -150, 0, 150 and 300: the row is centred,
        // with 10 units between stars 140 wide.
        star.SetAnchoredPosition({static_cast<float>((i - 3) * 150), 10});
        auto& button = star.gameObject().AddComponent<engine::UiButton>();
        // i is captured by value because the loop changes it; card is captured by reference, so it
        // must still exist when a tap arrives.
        button.onClick.Add([&card, i](const void*, const engine::EventArgs&) { card.Close(i); });
        card.starButtons.emplace_back(&button);
    }

    auto& later = scene.CreateObject("NotNow", &p).AddComponent<engine::UiImage>();
    later.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    later.sizeDelta = {420, 110};
    later.SetAnchoredPosition({0, 110});
    later.color = engine::Color::FromHex(0x5a7d6a);
    Label(scene, later.transform(), "Label", texts::Get(texts::TextId::ReviewNotNow), 52, engine::Color::FromHex(0xffffff)).Stretch();
    auto& dismiss = later.gameObject().AddComponent<engine::UiButton>();
    dismiss.onClick.Add([&card](const void*, const engine::EventArgs&) { card.Close(0); });
    card.dismissButton = &dismiss;

    engine::Log::Info("store review: the local store shows its rating card (nothing is sent anywhere)");
    return card;
}

void ReviewCard::Close(int stars) {
    // A second tap finds _closed set and returns, so the callback runs at most once per card.
    if (_closed) return;
    _closed = true;
    engine::Log::Info(stars > 0 ? "store review: the player gave " + std::to_string(stars) + " of 5 stars"
                                : std::string("store review: the player closed the card without rating"));
    // onClosed is a member read after Destroy, so this order relies on the component staying in
    // memory until Close returns.
    engine::Destroy(gameObject());
    if (onClosed) onClosed();
}

// Runs done before returning, with error code 0 and a ticket, so the caller must be ready for it
// inside this call.
void LocalStoreReviewClient::RequestReviewFlow(std::function<void(int, std::optional<ReviewInfo>)> done) {
    done(0, ReviewInfo{"local-review"});
}

// The ticket is not looked at. done runs when the card closes, not when this call returns.
void LocalStoreReviewClient::LaunchReviewFlow(const ReviewInfo&, std::function<void()> done) {
    ReviewCard::Show(std::move(done));
}

}  // namespace sdk
