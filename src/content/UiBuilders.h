#pragma once
// Small builders for laid-out UI, the way a scene editor's UI tools place
// things: the HUD and the popup templates use them alike.
#include <optional>
#include <string>
#include <vector>

#include "engine/Canvas.h"

#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "texts/Language.h"
#include "texts/LocalizedText.h"

namespace content::ui {

using engine::Color;
using engine::GameObject;
using engine::UiButton;
using engine::UiImage;
using engine::UiText;
using engine::Vec2;

inline const Color kBar = Color::FromHex(0x1f3a2e);  // opaque: the board never shows through the texts
inline const Color kPanel = Color::FromHex(0xf6efe0);
inline const Color kInk = Color::FromHex(0x2b2b2b);
inline const Color kLight = Color::FromHex(0xffffff);
inline const Color kAccent = Color::FromHex(0xf2a93b);
inline const Color kCalm = Color::FromHex(0x5b9bd5);
inline const Color kDim(0, 0, 0, 0.6f);

// Where an element sits: anchored at `anchor` of its parent with the same
// pivot, offset by `position`, of `size` reference units.
struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};
};

inline GameObject& Child(GameObject& parent, const std::string& name) {
    return parent.scene().CreateObject(name, &parent.transform());
}

template <typename Element> Element& Placed(GameObject& object, const Place& place) {
    auto& element = object.AddComponent<Element>();
    element.SetAnchors(place.anchor, place.anchor, place.anchor);
    element.SetAnchoredPosition(place.position);
    element.sizeDelta = place.size;
    return element;
}

inline UiImage& FullScreenImage(GameObject& parent, const std::string& name, const Color& color, bool blocksTouches) {
    GameObject& object = Child(parent, name);
    auto& image = object.AddComponent<UiImage>();
    image.Stretch();
    image.color = color;
    image.raycastTarget = blocksTouches;
    return image;
}

inline UiImage& Box(GameObject& parent, const std::string& name, const Place& place, const Color& color) {
    auto& image = Placed<UiImage>(Child(parent, name), place);
    image.color = color;
    return image;
}

inline UiText& Label(GameObject& parent, const std::string& name, const Place& place, const std::string& text,
                     float fontSize, const Color& color) {
    auto& label = Placed<UiText>(Child(parent, name), place);
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.raycastTarget = false;  // labels never take touches from what lies under them
    return label;
}

// A label showing a catalogue text, in the current language and again when it changes.
inline UiText& Label(GameObject& parent, const std::string& name, const Place& place, texts::TextId id, float fontSize,
                     const Color& color) {
    UiText& label = Label(parent, name, place, texts::Get(id), fontSize, color);
    label.gameObject().AddComponent<texts::LocalizedText>().id = id;
    return label;
}

// A coloured button with its caption filling it.
inline UiButton& Button(GameObject& parent, const std::string& name, const Place& place, const std::string& caption,
                        const Color& color, float fontSize = 56) {
    UiImage& face = Box(parent, name, place, color);
    auto& button = face.gameObject().AddComponent<UiButton>();
    Label(face.gameObject(), "Caption", Place{{0.5f, 0.5f}, {0, 0}, place.size}, caption, fontSize, kLight);
    return button;
}

// A button whose caption is a catalogue text; a long one shrinks to fit its face.
inline UiButton& Button(GameObject& parent, const std::string& name, const Place& place, texts::TextId caption,
                        const Color& color, float fontSize = 56) {
    UiImage& face = Box(parent, name, place, color);
    auto& button = face.gameObject().AddComponent<UiButton>();
    const Place inner{{0.5f, 0.5f}, {0, 0}, {place.size.x - 24, place.size.y}};
    Label(face.gameObject(), "Caption", inner, caption, fontSize, kLight).bestFit = true;
    return button;
}

// The advertisement banner's strip along the bottom edge, drawn above every canvas.
inline constexpr float kBannerStrip = 150;

// A centred panel; on a screen too short for it (a landscape phone) it
// shrinks to fit above the banner's strip.
inline GameObject& Dialog(GameObject& parent, const std::string& name, const Vec2& size) {
    UiImage& panel = Box(parent, name, Place{{0.5f, 0.5f}, {0, 0}, size}, kPanel);
    panel.fitInParent = true;
    panel.fitClearBelow = kBannerStrip;
    return panel.gameObject();
}

// Where an element sits: anchors, pivot, anchored position and size.
struct Pose {
    Vec2 anchorMin, anchorMax, pivot, position, size;

    static Pose Of(const engine::UiElement& e) {
        return Pose{e.anchorMin, e.anchorMax, e.pivot, e.AnchoredPosition(), e.sizeDelta};
    }
    static Pose At(const Place& place) { return Pose{place.anchor, place.anchor, place.anchor, place.position, place.size}; }
    void ApplyTo(engine::UiElement& e) const {
        e.SetAnchors(anchorMin, anchorMax, pivot);
        e.SetAnchoredPosition(position);
        e.sizeDelta = size;
    }
};

// Moves elements between their portrait places (where they were built) and
// their landscape places whenever the screen turns.
class OrientationPoses : public engine::Component {
public:
    void Add(engine::UiElement& element, const Pose& landscape) {
        _entries.push_back(Entry{&element, Pose::Of(element), landscape});
    }
    void Apply(bool landscape) {
        if (_landscape == landscape) return;
        _landscape = landscape;
        for (const Entry& entry : _entries)
            if (engine::UiElement* element = entry.element.Get())
                (landscape ? entry.landscape : entry.portrait).ApplyTo(*element);
    }
    void ApplyForScreen() {
        const engine::Screen& screen = engine::Engine::Current().GetScreen();
        Apply(engine::Canvas::IsLandscape(screen.width, screen.height));
    }
    void Update() override { ApplyForScreen(); }

private:
    struct Entry {
        engine::Ref<engine::UiElement> element;
        Pose portrait;
        Pose landscape;
    };
    std::vector<Entry> _entries;
    std::optional<bool> _landscape;
};

// The first object of that name under `root`, inactive ones too.
inline GameObject* FindUnder(const engine::Transform& root, const std::string& name) {
    for (const engine::Transform* child : root.Children()) {
        GameObject& object = child->gameObject();
        if (object.Name() == name) return &object;
        if (GameObject* found = FindUnder(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace content::ui
