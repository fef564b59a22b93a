#include "engine/Canvas.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"

namespace engine {
namespace {

// Every live canvas in creation order: hit tests run several times a frame and
// must not scan every component of a large board.
std::vector<Canvas*>& LiveCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

Color Multiply(const Color& a, const Color& b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

// A bare element gets opaque white, which leaves a button's tint unchanged when multiplied.
Color GraphicColor(const UiElement& element) {
    if (auto* image = dynamic_cast<const UiImage*>(&element)) return image->color;
    if (auto* text = dynamic_cast<const UiText*>(&element)) return text->color;
    return Color();
}

}  // namespace

// The objects that carry a canvas or a group, from the few live ones: the draw
// and hit walks ask this of every object they pass, and a type test of each of
// their components would be most of their cost. The same answers as GetComponent.
class Canvas::Marks {
public:
    Marks() {
        for (const Canvas* c : LiveCanvases())
            if (!c->IsDestroyPending()) _canvases.push_back(&c->gameObject());
        for (const UiCanvasGroup* g : UiCanvasGroup::Live())
            if (!g->IsDestroyPending()) _groups.push_back(g);
    }
    bool IsCanvas(const GameObject& object) const {
        return std::find(_canvases.begin(), _canvases.end(), &object) != _canvases.end();
    }
    UiGroupState GroupsOn(const GameObject& object, UiGroupState state) const {
        // An object has at most one group.
        for (const UiCanvasGroup* g : _groups)
            if (&g->gameObject() == &object) return state.Under(*g);
        return state;
    }

private:
    std::vector<const GameObject*> _canvases;
    std::vector<const UiCanvasGroup*> _groups;
};

void Canvas::OnAttached() { LiveCanvases().push_back(this); }

// Without this, All() would go on to read a freed canvas.
Canvas::~Canvas() { std::erase(LiveCanvases(), this); }

float Canvas::ScaleFactor() const {
    const Screen& screen = Engine::Current().GetScreen();
    return ScaleFactorFor(screen.width, screen.height);
}

float Canvas::ScaleFactorFor(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    if (IsLandscape(width, height)) return std::min(width / kReferenceHeight, height / kReferenceWidth);
    return std::min(width / kReferenceWidth, height / kReferenceHeight);
}

Vec2 Canvas::Size() const {
    const float scale = ScaleFactor();
    if (scale <= 0) return Vec2(kReferenceWidth, kReferenceHeight);
    const Screen& screen = Engine::Current().GetScreen();
    return Vec2(screen.width / scale, screen.height / scale);
}

UiLayout Canvas::RootLayout() const {
    const float scale = ScaleFactor();
    return UiLayout{UiRect{Vec2(0), Size()}, UiSpace{Vec2(0), Vec2(scale)}};
}

std::vector<UiDrawItem> Canvas::DrawList() const {
    std::vector<UiDrawItem> out;
    if (!IsActiveAndEnabled()) return out;
    const Marks marks;
    Collect(marks, transform(), RootLayout(), marks.GroupsOn(gameObject(), UiGroupState{}), out);
    return out;
}

void Canvas::Collect(const Marks& marks, const Transform& parent, const UiLayout& layout, const UiGroupState& group,
                     std::vector<UiDrawItem>& out) const {
    for (const Transform* child : parent.Children()) {
        GameObject& object = child->gameObject();
        if (!object.ActiveInHierarchy() || object.IsDestroyPending()) continue;
        if (marks.IsCanvas(object)) continue;  // a nested canvas draws on its own
        const UiGroupState state = marks.GroupsOn(object, group);
        UiLayout childLayout = layout;
        if (UiElement* element = object.GetComponent<UiElement>()) {
            childLayout = element->Place(layout);
            if (element->Enabled()) {
                Color color = GraphicColor(*element);
                if (const UiButton* button = object.GetComponent<UiButton>()) color = Multiply(color, button->Tint());
                color.a *= state.alpha;
                out.push_back(UiDrawItem{element, childLayout.ScreenRect(), std::abs(childLayout.space.scale.y), color,
                                         state});
            }
        }
        Collect(marks, *child, childLayout, state, out);
    }
}

std::vector<Canvas::Target> Canvas::Targets() const {
    std::vector<Target> out;
    if (!IsActiveAndEnabled()) return out;
    const Marks marks;
    CollectTargets(marks, transform(), RootLayout(), marks.GroupsOn(gameObject(), UiGroupState{}), out);
    return out;
}

// The draw walk's elements that a touch can hit, without working out colours
// (a hit test runs for every touch). A group that does not block raycasts
// stops them for everything under it, so its branch is left out.
void Canvas::CollectTargets(const Marks& marks, const Transform& parent, const UiLayout& layout,
                            const UiGroupState& group, std::vector<Target>& out) const {
    for (const Transform* child : parent.Children()) {
        GameObject& object = child->gameObject();
        if (!object.ActiveInHierarchy() || object.IsDestroyPending()) continue;
        if (marks.IsCanvas(object)) continue;
        const UiGroupState state = marks.GroupsOn(object, group);
        if (!state.blocksRaycasts) continue;
        UiLayout childLayout = layout;
        if (UiElement* element = object.GetComponent<UiElement>()) {
            childLayout = element->Place(layout);
            if (element->Enabled() && element->raycastTarget) out.push_back(Target{element, childLayout.ScreenRect()});
        }
        CollectTargets(marks, *child, childLayout, state, out);
    }
}

UiElement* Canvas::Raycast(const Vec2& screenPixels) const {
    const std::vector<Target> targets = Targets();
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (it->rect.Contains(screenPixels)) return it->element;
    return nullptr;
}

std::vector<Canvas*> Canvas::All() {
    std::vector<Canvas*> out;
    for (Canvas* c : LiveCanvases())
        if (c->IsActiveAndEnabled() && !c->IsDestroyPending()) out.push_back(c);
    // Canvases with the same sortOrder stay in creation order, so the newer one is on top.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

UiElement* Canvas::RaycastAll(const Vec2& screenPixels) {
    const std::vector<Canvas*> canvases = All();
    // Goes from the top canvas down, so a hit there hides those below.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (UiElement* hit = (*it)->Raycast(screenPixels)) return hit;
    return nullptr;
}

bool Canvas::IsPointerOverUI(const Vec2& screenPixels) { return RaycastAll(screenPixels) != nullptr; }

std::vector<UiRect> Canvas::RaycastTargetRects() {
    std::vector<UiRect> out;
    for (const Canvas* canvas : All())
        for (const Target& target : canvas->Targets()) out.push_back(target.rect);
    return out;
}

}  // namespace engine
