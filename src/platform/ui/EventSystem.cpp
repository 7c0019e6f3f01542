/*
 * Routes each frame's touches and events to the controls on the canvases. Update takes one
 * snapshot of the active canvases in drawing order, cut down to the front dialog when one is open,
 * and the hit tests read it from the back so that what is drawn last wins. One finger is followed
 * at a time: finger_ names it, and either pressed_ or scrolling_ says what it holds. Touches are
 * handled before key events, and whatever is used here is claimed in Input.
 */
#include "platform/ui/EventSystem.hpp"

#include <algorithm>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Modal.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Selectable.hpp"

namespace platform {

namespace {

// Depth first in drawing order, active objects only; a group that blocks no
// raycasts hides its subtree from the input.
template <class Visit>
void Walk(GameObject& object, const Visit& visit) {
  if (!object.activeInHierarchy() || object.destroyed()) return;
  if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
      group && group->enabled() && !group->blocksRaycasts)
    return;
  visit(object);
  for (std::size_t i = 0; i < object.childCount(); ++i) Walk(*object.GetChild(i), visit);
}

bool Inside(const GameObject& object, const Vector2& screen) {
  const RectTransform* rect = object.GetComponent<RectTransform>();
  return rect && rect->ContainsScreenPoint(screen);
}

// A row scrolled out of its list's rectangle takes no press there.
bool InView(const GameObject& object, const Vector2& screen) {
  // The search starts at the parent, so a list does not clip itself. With nested lists, the point
  // must lie inside each of them.
  for (const GameObject* o = object.parent(); o; o = o->parent())
    if (const RectTransform* rect = o->GetComponent<RectTransform>();
        rect && o->GetComponent<ScrollRect>() && !rect->ContainsScreenPoint(screen))
      return false;
  return true;
}

// An object counts as under itself, so a control on the dialog's own object still takes input.
bool Under(const GameObject& object, const GameObject& root) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

}  // namespace

EventSystem::Scene EventSystem::Gather() const {
  std::vector<Canvas*> canvases;
  for (GameObject* root : engine().roots())
    if (root->activeInHierarchy())
      if (Canvas* canvas = root->GetComponent<Canvas>(); canvas && canvas->enabled())
        canvases.push_back(canvas);
  // The stable sort keeps canvases of equal sortingOrder in the order of the engine's roots.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  Scene scene;
  // The dialog must be known before anything is filtered, hence two walks. Each dialog found
  // replaces the one before, which leaves the one drawn last.
  for (Canvas* canvas : canvases)
    Walk(canvas->gameObject(), [&](GameObject& o) {
      if (Modal* modal = o.GetComponent<Modal>(); modal && modal->enabled()) scene.modal = modal;
    });
  for (Canvas* canvas : canvases)
    Walk(canvas->gameObject(), [&](GameObject& o) {
      // This return skips one object, not its subtree: the walk goes on to the children and so
      // still reaches a dialog nested deeper.
      if (scene.modal && !Under(o, scene.modal->gameObject())) return;
      if (Selectable* s = o.GetComponent<Selectable>(); s && s->enabled()) scene.selectables.push_back(s);
      if (ScrollRect* list = o.GetComponent<ScrollRect>(); list && list->enabled())
        scene.lists.push_back(list);
    });
  return scene;
}

Modal* EventSystem::FrontModal() const { return Gather().modal; }

Selectable* EventSystem::SelectableAt(const Vector2& screen) const { return HitSelectable(Gather(), screen); }

Selectable* EventSystem::HitSelectable(const Scene& scene, const Vector2& screen) const {
  // A control that is not interactable is passed over rather than blocking the point, so one drawn
  // beneath it can take the press.
  for (auto it = scene.selectables.rbegin(); it != scene.selectables.rend(); ++it)
    if ((*it)->IsInteractable() && Inside((*it)->gameObject(), screen) && InView((*it)->gameObject(), screen))
      return *it;
  return nullptr;
}

ScrollRect* EventSystem::HitList(const Scene& scene, const Vector2& screen) const {
  // Children come after their parents in the snapshot, so the reversed order finds an inner list
  // before the one around it.
  for (auto it = scene.lists.rbegin(); it != scene.lists.rend(); ++it)
    if (Inside((*it)->gameObject(), screen)) return *it;
  return nullptr;
}

void EventSystem::SetFocus(Selectable* selectable) {
  if (Selectable* old = focused_.get()) old->focused_ = false;
  focused_ = selectable;
  if (selectable) {
    selectable->focused_ = true;
    // Only the nearest list above the control scrolls. The control may sit deep inside its row, so
    // the inner loop climbs until it meets the direct child of the list's content, which is what
    // ScrollIntoView measures.
    for (GameObject* o = selectable->gameObject().parent(); o; o = o->parent())
      if (ScrollRect* list = o->GetComponent<ScrollRect>()) {
        // the row is the list content's child on the way up
        for (GameObject* row = &selectable->gameObject(); row->parent(); row = row->parent())
          if (list->content && row->parent() == &list->content->gameObject()) list->ScrollIntoView(*row);
        break;
      }
  }
}

void EventSystem::MoveFocus(const Scene& scene, int step) {
  std::vector<Selectable*> usable;
  for (Selectable* s : scene.selectables)
    if (s->IsInteractable()) usable.push_back(s);
  if (usable.empty()) return;
  const auto at = std::find(usable.begin(), usable.end(), focused_.get());
  const int n = static_cast<int>(usable.size());
  // With nothing usable focused, a step forward starts at the first control and a step back at the
  // last. Otherwise the index wraps; adding n keeps it from going negative: with n = 3, at 0 and
  // step -1, (-1 % 3 + 3) % 3 = 2.
  const int index = at == usable.end() ? (step > 0 ? 0 : n - 1)
                                       : ((static_cast<int>(at - usable.begin()) + step) % n + n) % n;
  SetFocus(usable[static_cast<std::size_t>(index)]);
}

// The press state is cleared before OnRelease runs, so the handler sees no press in progress.
// finger_ is reset even when nothing was pressed, which frees the system for the next touch.
void EventSystem::Release(bool inside) {
  Selectable* pressed = pressed_.get();
  pressed_ = nullptr;
  finger_ = -1;
  if (!pressed) return;
  pressed->pressed_ = false;
  pressed->OnRelease(inside);
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity): over the bound, to be split
void EventSystem::Update() {
  // without a touch, an event or a focus to check, nothing below reads the scene: most frames of a run
  const bool routes = !Input::touches.empty() || !Input::events.empty() || focused_.get();
  const Scene scene = routes ? Gather() : Scene{};
  // a focus outside the dialog in front, or on a control gone, is dropped
  if (Selectable* f = focused_.get();
      f && std::find(scene.selectables.begin(), scene.selectables.end(), f) == scene.selectables.end())
    SetFocus(nullptr);

  for (const Touch& touch : Input::touches) {
    if (touch.phase == TouchPhase::began && finger_ < 0) {
      Selectable* hit = HitSelectable(scene, touch.position);
      ScrollRect* list = HitList(scene, touch.position);
      // An open dialog claims even a touch that hits nothing, which keeps it from the page. Such a
      // touch is not followed, so finger_ stays free.
      if (hit || list || scene.modal) Input::Claim(touch.fingerId);
      if (!hit && !list) continue;
      finger_ = touch.fingerId;
      pressStart_ = touch.position;
      pressed_ = hit;
      scrolling_ = nullptr;
      // A control goes before the list under it; the list can still take the touch over once the
      // finger has travelled far enough.
      if (hit) {
        hit->pressed_ = true;
        hit->OnPress(touch.position);
      } else {
        scrolling_ = list;
        list->BeginDrag(touch.position);
      }
      continue;
    }
    // Reached by a further finger while one is already followed: it is kept from the page but does
    // nothing here.
    if (touch.phase == TouchPhase::began && scene.modal) Input::Claim(touch.fingerId);
    if (touch.fingerId != finger_) continue;
    const bool over = pressed_ && Inside(pressed_->gameObject(), touch.position);
    if (touch.phase == TouchPhase::moved || touch.phase == TouchPhase::stationary) {
      if (ScrollRect* list = scrolling_.get()) {
        list->Drag(touch.position);
      } else if (Selectable* pressed = pressed_.get()) {
        // a press on a row that travels becomes the list's scroll
        ScrollRect* list = HitList(scene, pressStart_);
        // The list is looked up where the press began, since the finger may have left it by now.
        // The control must also belong to that list, not merely overlap it.
        if (list && glm::distance(touch.position, pressStart_) > dragThreshold &&
            Under(pressed->gameObject(), list->gameObject())) {
          // The press is dropped without OnRelease, so scrolling by a button does not click it.
          pressed->pressed_ = false;
          pressed_ = nullptr;
          scrolling_ = list;
          // The drag starts from the original point, so the content catches up with the distance
          // already travelled instead of losing the threshold.
          list->BeginDrag(pressStart_);
          list->Drag(touch.position);
        } else {
          pressed->OnDrag(touch.position);
        }
      }
    } else {  // ended or canceled
      if (ScrollRect* list = scrolling_.get()) {
        // The last position must go in before EndDrag, because Drag ignores calls once dragging
        // has ended. It also sets the speed the list coasts with.
        list->Drag(touch.position);
        list->EndDrag();
        scrolling_ = nullptr;
        finger_ = -1;
      } else {
        if (Selectable* pressed = pressed_.get(); pressed && touch.phase == TouchPhase::ended)
          pressed->OnDrag(touch.position);
        // A canceled touch counts as released outside, wherever the finger was, so it does not
        // click.
        Release(over && touch.phase == TouchPhase::ended);
      }
    }
  }
  if (finger_ >= 0 && !Input::FindTouch(finger_)) {  // the finger went without a lift
    if (ScrollRect* list = scrolling_.get()) list->EndDrag();
    scrolling_ = nullptr;
    // Also needed after a list scroll, where nothing is pressed, because it resets finger_.
    Release(false);
  }

  using Kind = InputEvent::Kind;
  for (std::size_t i = 0; i < Input::events.size(); ++i) {
    const InputEvent& e = Input::events[i];
    switch (e.kind) {
      case Kind::focusNext:
      case Kind::focusPrevious:
        MoveFocus(scene, e.kind == Kind::focusNext ? 1 : -1);
        Input::ClaimEvent(i);
        break;
      case Kind::submit:
      case Kind::doubleTap:
        if (e.kind == Kind::doubleTap && !scene.modal) break;  // the board's tap belongs to the page
        // The event is claimed even when no control has the focus.
        if (Selectable* f = focused_.get()) f->OnSubmit();
        Input::ClaimEvent(i);
        break;
      case Kind::swipe:
        if (!scene.modal) break;  // without a dialog the arrows steer the runner
        // The focused control gets the arrow first. A slider uses left and right, so up and down
        // still move the focus away from it.
        if (Selectable* f = focused_.get(); !f || !f->OnMove(e.direction))
          MoveFocus(scene, e.direction == SwipeDirection::up || e.direction == SwipeDirection::left ? -1 : 1);
        Input::ClaimEvent(i);
        break;
      case Kind::headStart:
      case Kind::back:
        if (scene.modal) Input::ClaimEvent(i);  // the dialog reads its back key itself
        break;
      default:
        break;
    }
  }
}

}  // namespace platform
