/*
 * Turns the placement of on-screen controls into plain data that can be edited, saved and written
 * back. From reads live rectangles into entries; Move and Resize change one entry, then run
 * Separate so the others make room; ApplyTo writes the entries onto buttons, slots, stick and look
 * area. ToText and FromText carry the same data as one line, and MergedWith lays a stored layout
 * over this one. Entries are matched by name, and each centre is kept relative to its anchor
 * corner, so edits in screen coordinates go through Centre and SetCentre.
 */
#include "framework/touch/TouchLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <sstream>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "framework/touch/TouchButton.h"
#include "framework/touch/TouchInput.h"
#include "framework/touch/TouchLayoutSlot.h"
#include "framework/touch/TouchLookPad.h"
#include "framework/touch/TouchStick.h"

namespace framework {

namespace {

constexpr glm::vec2 kStickLeft{0.0f, 0.35f};  // the stick's area, x from and to
constexpr glm::vec2 kStickRight{0.65f, 1.0f};

// Pivot-free: a control's centre from its anchor corner, whatever pivot it was built with.
glm::vec2 CentreOffset(const engine::RectTransform& rect) {
    // With pivot (0, 0), position (10, 20) and size 100 the centre is (60, 70).
    return rect.AnchoredPosition() + (glm::vec2(0.5f) - rect.Pivot()) * rect.SizeDelta();
}

void Place(engine::RectTransform& rect, const TouchLayout::Control& c) {
    rect.SetAnchors(c.anchor, c.anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(c.offset);
    rect.SetSizeDelta({c.size, c.size});
}

void SetAlpha(engine::SceneObject& o, float alpha) {
    if (auto* image = o.GetComponent<engine::UiImage>()) {
        glm::vec4 color = image->Color();
        color.a = alpha;
        image->SetColor(color);
    }
}

}  // namespace

// Buttons are read before slots, and a slot whose name is already present is skipped, so an active
// touch button wins over a slot of the same name.
TouchLayout TouchLayout::From(const TouchInput* touch, const std::vector<TouchLayoutSlot*>& slots) {
    TouchLayout layout;
    if (touch) {
        for (TouchButton* b : touch->Object().GetComponentsInChildren<TouchButton>(true)) {
            const auto* rect = b->Object().GetComponent<engine::RectTransform>();
            if (!rect || !b->Object().ActiveSelf()) continue;
            layout.controls.push_back({b->Object().Name(), rect->AnchorMin(), CentreOffset(*rect),
                                       rect->SizeDelta().x, b->idleAlpha});
        }
        if (const TouchStick* stick = touch->stick.Get()) {
            if (const auto* rect = stick->Object().GetComponent<engine::RectTransform>())
                layout.stickOnRight = rect->AnchorMin().x > 0.5f;
        }
    }
    for (const TouchLayoutSlot* slot : slots) {
        const auto* rect = slot->Object().GetComponent<engine::RectTransform>();
        // A hidden slot still counts: a HUD shows one face of a slot or the other.
        if (!rect || layout.Find(slot->control)) continue;
        const auto* image = slot->Object().GetComponent<engine::UiImage>();
        layout.controls.push_back({slot->control, rect->AnchorMin(), CentreOffset(*rect),
                                   rect->SizeDelta().x, image ? image->Color().a : 1.0f});
    }
    return layout;
}

// Slots come first because a null touch ends the method after them. Objects the layout has no
// entry for are left as they are, and no clamping or separating is done here.
void TouchLayout::ApplyTo(TouchInput* touch, const std::vector<TouchLayoutSlot*>& slots) const {
    for (TouchLayoutSlot* slot : slots) {
        const Control* c = Find(slot->control);
        auto* rect = slot->Object().GetComponent<engine::RectTransform>();
        if (!c || !rect) continue;
        Place(*rect, *c);
        SetAlpha(slot->Object(), c->opacity);
        if (auto* hold = slot->Object().GetComponent<TouchButton>()) {
            hold->idleAlpha = c->opacity;
            // At the default 0.45 this gives 0.85; from 0.6 up it stops at 1.
            hold->heldAlpha = std::min(1.0f, c->opacity + 0.4f);
        }
        for (const auto& handle : slot->twins) {
            engine::SceneObject* twin = handle.Get();
            auto* twinRect = twin ? twin->GetComponent<engine::RectTransform>() : nullptr;
            if (!twinRect) continue;
            Place(*twinRect, *c);
            SetAlpha(*twin, std::min(1.0f, c->opacity + TouchLayoutSlot::kTwinLift));
        }
    }
    if (!touch) return;
    for (TouchButton* b : touch->Object().GetComponentsInChildren<TouchButton>(true)) {
        const Control* c = Find(b->Object().Name());
        auto* rect = b->Object().GetComponent<engine::RectTransform>();
        if (!c || !rect) continue;
        Place(*rect, *c);
        b->idleAlpha = c->opacity;
        b->heldAlpha = std::min(1.0f, c->opacity + 0.4f);
        // A button that is held or toggled on right now keeps its bright alpha, so applying a
        // layout does not make it look let go.
        SetAlpha(b->Object(), b->Held() || b->On() ? b->heldAlpha : b->idleAlpha);
    }
    // The stick's side and the look area beside it.
    const glm::vec2 stickX = stickOnRight ? kStickRight : kStickLeft;
    if (TouchStick* stick = touch->stick.Get()) {
        if (auto* rect = stick->Object().GetComponent<engine::RectTransform>()) {
            rect->SetAnchors({stickX.x, rect->AnchorMin().y}, {stickX.y, rect->AnchorMax().y});
            if (engine::RectTransform* ring = stick->base.Get()) {
                glm::vec2 p = ring->AnchoredPosition();
                // Taking fabs first makes this repeatable: Build's -40 becomes 40 on the right and
                // stays 40 if applied again.
                p.x = (stickOnRight ? 1.0f : -1.0f) * std::fabs(p.x);
                ring->SetAnchoredPosition(p);
            }
        }
    }
    if (TouchLookPad* look = touch->lookPad.Get()) {
        if (auto* rect = look->Object().GetComponent<engine::RectTransform>())
            rect->SetAnchors({stickOnRight ? 0.0f : 0.35f, 0.0f},
                             {stickOnRight ? 0.65f : 1.0f, 1.0f});
    }
}

// Walks this layout's controls, so names found only in stored are dropped, and a button that
// stored does not name keeps its present place.
TouchLayout TouchLayout::MergedWith(const TouchLayout& stored) const {
    TouchLayout merged = *this;
    merged.stickOnRight = stored.stickOnRight;
    for (Control& c : merged.controls) {
        if (const Control* s = stored.Find(c.name)) c = *s;
    }
    return merged;
}

TouchLayout::Control* TouchLayout::Find(std::string_view name) {
    return const_cast<Control*>(std::as_const(*this).Find(name));
}

// Returns the first match. The pointer goes into the vector, so adding or removing controls can
// invalidate it.
const TouchLayout::Control* TouchLayout::Find(std::string_view name) const {
    auto it = std::find_if(controls.begin(), controls.end(),
                           [&](const Control& c) { return c.name == name; });
    return it == controls.end() ? nullptr : &*it;
}

glm::vec2 TouchLayout::Centre(const Control& c, glm::vec2 screen) const {
    return c.anchor * screen + c.offset;
}

bool TouchLayout::SetCentre(Control& c, glm::vec2 centre, glm::vec2 screen) {
    const float r = c.size * 0.5f;
    // Asking for (1270, 30) with size 100 on 1280x720 keeps (1230, 50), and from the bottom right
    // corner the offset becomes (-50, 50). The max holds the upper limit at r when the screen is
    // smaller than the control, since clamp needs a lower bound no higher than its upper one.
    const glm::vec2 kept = glm::clamp(centre, glm::vec2(r), glm::max(glm::vec2(r), screen - r));
    c.offset = kept - c.anchor * screen;
    return glm::distance(kept, centre) > 0.5f;
}

bool TouchLayout::Separate(const Control& moved, glm::vec2 screen) {
    // The moved control keeps its place; the others give way, a few rounds so that a push
    // into a third one is settled too. Pushes toward the screen's edge are clamped and the
    // moved one yields instead when there is no room.
    bool gaveWay = false;
    // Ends early once a round changes nothing; eight rounds bound the work where the controls
    // cannot all fit.
    for (int round = 0; round < 8; ++round) {
        bool changed = false;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                Control& a = controls[i];
                Control& b = controls[j];
                const glm::vec2 ca = Centre(a, screen), cb = Centre(b, screen);
                const float need = (a.size + b.size) * 0.5f + kGap;
                glm::vec2 d = cb - ca;
                const float dist = glm::length(d);
                if (dist >= need - 0.01f) continue;
                // Coinciding centres give no direction and would divide by zero, so such a pair is
                // parted vertically.
                d = dist > 1e-3f ? d / dist : glm::vec2(0.0f, 1.0f);
                // In rounds 0 to 3 the moved control is pinned; from round 4 it shares the pushes
                // like the rest.
                const bool aFixed = a.name == moved.name && round < 4;
                const bool bFixed = b.name == moved.name && round < 4;
                if (aFixed) {
                    SetCentre(b, ca + d * need, screen);
                } else if (bFixed) {
                    SetCentre(a, cb - d * need, screen);
                } else {
                    // At distance 99 with 129 needed, each side moves 15.01; the extra 0.01 lands
                    // the pair just past the limit.
                    const float push = (need - dist) * 0.5f + 0.01f;
                    SetCentre(a, ca - d * push, screen);
                    SetCentre(b, cb + d * push, screen);
                }
                changed = true;
            }
        }
        gaveWay = gaveWay || changed;
        if (!changed) break;
    }
    return gaveWay;
}

// The clamp runs first, so Separate starts from a place on the screen. Crowded outranks Edge when
// both happen, and an unknown name changes nothing and reports Free.
TouchLayout::Fit TouchLayout::Move(std::string_view name, glm::vec2 centre, glm::vec2 screen) {
    Control* c = Find(name);
    if (!c) return Fit::Free;
    const bool edge = SetCentre(*c, centre, screen);
    const bool crowded = Separate(*c, screen);
    return crowded ? Fit::Crowded : (edge ? Fit::Edge : Fit::Free);
}

TouchLayout::Fit TouchLayout::Resize(std::string_view name, float size, glm::vec2 screen) {
    Control* c = Find(name);
    if (!c) return Fit::Free;
    c->size = std::clamp(size, kMinSize, kMaxSize);
    // Setting the same centre again matters because the radius has changed: Switch Button at
    // (1170, 630) on 1280x720, grown to 220, has to come down to y 610, which counts as Edge.
    const bool edge = SetCentre(*c, Centre(*c, screen), screen);
    const bool crowded = Separate(*c, screen);
    return crowded ? Fit::Crowded : (edge ? Fit::Edge : Fit::Free);
}

void TouchLayout::SetOpacity(std::string_view name, float opacity) {
    if (Control* c = Find(name)) c->opacity = std::clamp(opacity, 0.1f, 1.0f);
}

// Running it twice restores the layout. Fire's anchor x goes from 1 to 0 and its offset x from
// -150 to 150, so it ends as far from the left edge as it was from the right.
void TouchLayout::Mirror() {
    for (Control& c : controls) {
        if (c.anchor.y > 0.5f) continue;
        c.anchor.x = 1.0f - c.anchor.x;
        c.offset.x = -c.offset.x;
    }
    stickOnRight = !stickOnRight;
}

// True when every control is whole on the screen and no pair overlaps, each with half a unit of
// slack. kGap is not required here, so controls that just touch pass.
bool TouchLayout::Valid(glm::vec2 screen) const {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const glm::vec2 ci = Centre(controls[i], screen);
        const float r = controls[i].size * 0.5f;
        if (ci.x < r - 0.5f || ci.y < r - 0.5f || ci.x > screen.x - r + 0.5f ||
            ci.y > screen.y - r + 0.5f)
            return false;
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const float need = (controls[i].size + controls[j].size) * 0.5f;
            if (glm::distance(ci, Centre(controls[j], screen)) < need - 0.5f) return false;
        }
    }
    return true;
}

// One line: "v1 stick=L|R;" then "name:ax,ay,ox,oy,size,opacity;" per control. Names
// are the objects' own (letters and spaces), so ':' ';' never occur in them.
std::string TouchLayout::ToText() const {
    // Fire as built reads "Fire Button:1,0,-150,150,150,0.45;". Numbers use the stream's default
    // six significant digits.
    std::ostringstream out;
    out << "v1 stick=" << (stickOnRight ? 'R' : 'L') << ';';
    for (const Control& c : controls)
        out << c.name << ':' << c.anchor.x << ',' << c.anchor.y << ',' << c.offset.x << ','
            << c.offset.y << ',' << c.size << ',' << c.opacity << ';';
    return out.str();
}

std::optional<TouchLayout> TouchLayout::FromText(std::string_view text, std::string& error) {
    TouchLayout layout;
    std::string s(text);
    // The prefix is 9 characters, so the side letter is at 9 and the semicolon at 10; the size
    // test comes before both lookups. "v1 stick=L;" alone reads as a layout with no controls.
    if (s.rfind("v1 stick=", 0) != 0 || s.size() < 11 || (s[9] != 'L' && s[9] != 'R') ||
        s[10] != ';') {
        error = "not a layout of this version";
        return std::nullopt;
    }
    layout.stickOnRight = s[9] == 'R';
    std::size_t at = 11;
    while (at < s.size()) {
        const std::size_t end = s.find(';', at);
        const std::size_t colon = s.find(':', at);
        if (end == std::string::npos || colon == std::string::npos || colon > end) {
            error = "control " + std::to_string(layout.controls.size() + 1) + " is cut short";
            return std::nullopt;
        }
        Control c;
        c.name = s.substr(at, colon - at);
        std::istringstream in(s.substr(colon + 1, end - colon - 1));
        char comma = 0;
        in >> c.anchor.x >> comma >> c.anchor.y >> comma >> c.offset.x >> comma >> c.offset.y >>
            comma >> c.size >> comma >> c.opacity;
        const bool finite = std::isfinite(c.offset.x) && std::isfinite(c.offset.y) &&
                            std::isfinite(c.size) && std::isfinite(c.opacity);
        // A missing or unreadable number sets the stream's fail state, and one bad control rejects
        // the whole text.
        if (!in || c.name.empty() || !finite || c.anchor.x < 0 || c.anchor.x > 1 ||
            c.anchor.y < 0 || c.anchor.y > 1) {
            error = "control '" + c.name + "' does not read";
            return std::nullopt;
        }
        // Out-of-range sizes and opacities are pulled in instead of refused: a size of 500 loads
        // as 220.
        c.size = std::clamp(c.size, kMinSize, kMaxSize);
        c.opacity = std::clamp(c.opacity, 0.1f, 1.0f);
        layout.controls.push_back(std::move(c));
        at = end + 1;
    }
    return layout;
}

}  // namespace framework
