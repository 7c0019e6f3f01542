/*
 * Creates the objects of online play under the canvas and links them to the components that drive
 * them. Build is the entry: the three dialogs come first, because they are then linked so that the
 * quick match can reach the room list and the room list the room. Next the opponent's panel, which
 * must already stand in `refs`, gets its component, and the result parts follow. Last comes a
 * manager object that receives the three dialogs and the live picture. The builders work alike:
 * they make a dialog, add its component, store the controls in the component's fields, wire the
 * presses to its methods and leave the dialog's object in `refs`.
 */
#include "scenes/OnlineDialogs.hpp"

#include "core/Modules.hpp"
#include "core/TextLoading.hpp"
#include "online/ButtonRoom.hpp"
#include "online/MessageFindOpponent.hpp"
#include "online/MessageNetwork.hpp"
#include "online/MessageResultOnline.hpp"
#include "online/MessageRoom.hpp"
#include "online/NetworkMagnager.hpp"
#include "online/RunEffectViewEnemy.hpp"
#include "platform/ui/ButtonStatus.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/PageParts.hpp"
#include "scenes/UiParts.hpp"

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::TextAnchor;
using platform::Vector2;
using UiParts::HudText;
using UiParts::Picture;
using UiParts::Rect;

namespace {

// The dark colour for text on the light boxes; texts that use it also have their outline made
// transparent.
constexpr Color ink{0.12f, 0.18f, 0.35f, 1};
// Green marks the buttons that go forward (create, start, okay); red marks KICK and the message
// line of the quick match.
constexpr Color blue{0.2f, 0.45f, 0.95f, 1}, green{0.2f, 0.72f, 0.3f, 1}, red{0.9f, 0.3f, 0.25f, 1};
constexpr Color orange{1, 0.55f, 0.12f, 1};

// A centred HUD text recoloured for light boxes: an outline alpha of 0 hides the outline that
// suits text over the running game.
platform::Text* InkText(Engine& engine, const std::string& name, GameObject* parent, Vector2 anchor,
                        Vector2 position, Vector2 size, int fontSize) {
  platform::Text* text =
      HudText(engine, name, parent, anchor, position, size, fontSize, TextAnchor::middleCenter);
  text->color = ink;
  text->outlineColor = {0, 0, 0, 0};
  return text;
}

// Returns the inner picture, not the frame, so a caller can change the face and keep the white
// border. The frame is 8 larger than the picture, which leaves 4 on each side: a size of 112 gives
// a frame of 120. The corner radii differ by the same 4 (16 and 12), so the border keeps its width
// around the corners.
platform::Image* Avatar(Engine& engine, const std::string& name, GameObject* parent, Vector2 position,
                        float size) {
  GameObject* frame = Rect(engine, name, parent, {0.5f, 1}, position, {size + 8, size + 8});
  Picture(*frame, nullptr, {1, 1, 1, 1})->cornerRadius = 16;
  // The placeholder face is read now, so Modules::iconAvatarNull has to be set before the dialogs
  // are built.
  auto* avatar = Picture(*Rect(engine, "Picture", frame, {0.5f, 0.5f}, {0, 0}, {size, size}),
                         Modules::iconAvatarNull, {1, 1, 1, 1});
  avatar->cornerRadius = 12;
  return avatar;
}

// A text with the animated dots while something is awaited.
TextLoading* Loading(Engine& engine, GameObject* parent, Vector2 position, Vector2 size) {
  platform::Text* text = InkText(engine, "TextLoading", parent, {0.5f, 1}, position, size, 22);
  // The component sits on the text's own object and writes to that text, so hiding the object or
  // its parent hides both.
  auto* loading = text->gameObject().AddComponent<TextLoading>();
  loading->textLoading = text;
  return loading;
}

// The quick match: both avatars, the waiting line or the countdown, a message line, ROOMS.
MessageFindOpponent* BuildFindOpponent(Engine& engine, GameObject& canvas,
                                       PageMainGame::SceneReferences& refs) {
  GameObject* panel = nullptr;
  // Dialog returns the outer object, which carries the component and is shown or hidden, and sets
  // `panel` to the box inside it, where the controls go.
  GameObject* dialog = UiParts::Dialog(engine, "MessageFindOpponent", canvas, {420, 470}, panel);
  GameObject* close = nullptr;
  auto* box = dialog->AddComponent<MessageFindOpponent>();
  // DialogHeader returns the title's text and sets `close`, so the lines that use `close` have to
  // stay after this call.
  box->textTitle = UiParts::DialogHeader(engine, *panel, close);
  // Each dialog gives its close button a name of its own, so the buttons can be told apart by
  // name.
  close->name = "FindClose";
  UiParts::Calls(*close, box, &MessageFindOpponent::ButtonCloseClick);
  box->myAvatar = Avatar(engine, "MyAvatar", panel, {-110, -110}, 112);
  box->enemyAvatar = Avatar(engine, "EnemyAvatar", panel, {110, -110}, 112);
  InkText(engine, "Versus", panel, {0.5f, 1}, {0, -160}, {80, 60}, 34)->text = "VS";
  GameObject* waiting = Rect(engine, "Waiting", panel, {0.5f, 1}, {0, -270}, {380, 60});
  // The field holds the container and not the text, so switching it takes the waiting line along.
  // The countdown below is a child of the panel, in nearly the same place, and can be shown while
  // this one is hidden.
  box->iconLoading = waiting;
  box->textLoading = Loading(engine, waiting, {0, 0}, {380, 60});
  box->numLoading = InkText(engine, "NumLoading", panel, {0.5f, 1}, {0, -260}, {200, 90}, 72);
  box->numLoading->color = orange;
  box->textMessage = InkText(engine, "TextMessage", panel, {0.5f, 1}, {0, -300}, {380, 70}, 20);
  box->textMessage->color = red;
  box->textRooms =
      PageParts::CaptionButton(engine, "FindRooms", panel, {0.5f, 0}, {0, 24}, {260, 60}, blue, 26);
  // CaptionButton returns the caption, whose parent is the button itself; the press has to be
  // wired to that parent to cover the whole button.
  UiParts::Calls(*box->textRooms->gameObject().parent(), box, &MessageFindOpponent::ButtonRoomsClick);
  refs.findOpponentsBox = dialog;
  return box;
}

// One row of the room list: the name at the left, the players at the right.
platform::Prefab RoomRow() {
  // The function runs for each row that is created, long after the dialog was built. It therefore
  // captures nothing and asks for the current engine when it runs.
  return {"RoomRow", [](GameObject& root) {
            auto* rect = root.AddComponent<platform::RectTransform>();
            // Anchors and pivot at the top centre make a row's position the middle of its upper
            // edge, so rows can be stacked by lowering y alone. At 380 wide, a row leaves 10 on
            // each side of the list's 400.
            rect->anchorMin = rect->anchorMax = {0.5f, 1};
            rect->pivot = {0.5f, 1};
            rect->sizeDelta = {380, 46};
            Picture(root, nullptr, {0.88f, 0.92f, 1, 1})->cornerRadius = 12;
            Engine& engine = Engine::current();
            platform::Text* name =
                HudText(engine, "Name", &root, {0, 0.5f}, {14, 0}, {280, 42}, 22, TextAnchor::middleLeft);
            name->color = ink;
            name->outlineColor = {0, 0, 0, 0};
            name->wrap = false;
            platform::Text* member =
                HudText(engine, "Member", &root, {1, 0.5f}, {-14, 0}, {70, 42}, 22, TextAnchor::middleRight);
            member->color = blue;
            member->outlineColor = {0, 0, 0, 0};
            auto* row = root.AddComponent<ButtonRoom>();
            // The press is wired to the root, so the whole row reacts and not just its texts.
            UiParts::Calls(root, row, &ButtonRoom::ButtonClick);
          }};
}

// The room list: the two names, CREATE and JOIN RANDOM, up to 10 rooms and a message line.
MessageNetwork* BuildNetwork(Engine& engine, GameObject& canvas, PageMainGame::SceneReferences& refs) {
  GameObject* panel = nullptr;
  GameObject* dialog = UiParts::Dialog(engine, "MessageNetwork", canvas, {440, 740}, panel);
  GameObject* close = nullptr;
  auto* box = dialog->AddComponent<MessageNetwork>();
  box->textTitle = UiParts::DialogHeader(engine, *panel, close);
  close->name = "RoomsClose";
  UiParts::Calls(*close, box, &MessageNetwork::ButtonCloseClick);
  // The second value is the line's y. The lines are 60 apart and 48 high, which leaves 12 between
  // them.
  const std::pair<const char*, float> names[] = {{"NamePlay", -104}, {"NameRoom", -164}};
  // The first entry fills the play-name fields and the other the room-name fields. The test at the
  // end compares pointers, not letters; it holds because `name` comes from this same array, so
  // keep it that way when changing the table.
  for (const auto& [name, y] : names) {
    platform::Text* label = HudText(engine, std::string("Label") + name, panel, {0, 1}, {20, y}, {170, 48},
                                    20, TextAnchor::middleLeft);
    label->color = ink;
    label->outlineColor = {0, 0, 0, 0};
    GameObject* field = Rect(engine, std::string("Input") + name, panel, {1, 1}, {-20, y}, {220, 48});
    Picture(*field, nullptr, {0.93f, 0.95f, 1, 1})->cornerRadius = 12;
    platform::Text* value =
        HudText(engine, "Text", field, {0.5f, 0.5f}, {0, 0}, {204, 44}, 22, TextAnchor::middleCenter);
    value->color = ink;
    value->outlineColor = {0, 0, 0, 0};
    value->wrap = false;
    (name == names[0].first ? box->labelNamePlay : box->labelNameRoom) = label;
    (name == names[0].first ? box->inputNamePlay : box->inputNameRoom) = value;
  }
  box->textCreate =
      PageParts::CaptionButton(engine, "RoomsCreate", panel, {0, 1}, {20, -222}, {190, 56}, green, 22);
  UiParts::Calls(*box->textCreate->gameObject().parent(), box, &MessageNetwork::ButtonCreateClick);
  box->textJoinRandom =
      PageParts::CaptionButton(engine, "RoomsJoinRandom", panel, {1, 1}, {-20, -222}, {190, 56}, orange, 22);
  UiParts::Calls(*box->textJoinRandom->gameObject().parent(), box, &MessageNetwork::ButtonJoinRandomClick);
  // The area wraps the list, while the loading text further down is a child of the panel. Hiding
  // the area therefore leaves the loading text visible.
  GameObject* area = Rect(engine, "ContentFull", panel, {0.5f, 1}, {0, -300}, {400, 500});
  box->contentFullA = area;
  GameObject* list = Rect(engine, "ContentListRoom", area, {0.5f, 1}, {0, 0}, {400, 500});
  box->contentListRoom = list;
  box->rowRoom = RoomRow();
  GameObject* loading = Rect(engine, "LoadingText", panel, {0.5f, 1}, {0, -320}, {400, 60});
  box->loadingTextA = loading;
  box->textLoading = Loading(engine, loading, {0, 0}, {400, 60});
  // The dark backing and its text form one object, so showing or hiding quickMessageBox switches
  // both.
  GameObject* message = Rect(engine, "QuickMessage", panel, {0.5f, 0}, {0, 20}, {410, 80});
  Picture(*message, nullptr, {0.05f, 0.08f, 0.2f, 0.85f})->cornerRadius = 14;
  box->textContentMessage =
      HudText(engine, "Text", message, {0.5f, 0.5f}, {0, 0}, {390, 72}, 19, TextAnchor::middleCenter);
  box->quickMessageBox = message;
  refs.networkBox = dialog;
  return box;
}

// The room: its name and count, the competitor, KICK and START for the master.
MessageRoom* BuildRoom(Engine& engine, GameObject& canvas, PageMainGame::SceneReferences& refs) {
  GameObject* panel = nullptr;
  GameObject* dialog = UiParts::Dialog(engine, "MessageRoom", canvas, {420, 380}, panel);
  GameObject* close = nullptr;
  auto* box = dialog->AddComponent<MessageRoom>();
  box->textTitleMessage = UiParts::DialogHeader(engine, *panel, close);
  close->name = "RoomClose";
  UiParts::Calls(*close, box, &MessageRoom::ButtonCloseClick);
  Avatar(engine, "EnemyAvatar", panel, {0, -104}, 96);
  box->nameCompetitor = InkText(engine, "NameCompetitor", panel, {0.5f, 1}, {0, -230}, {380, 50}, 28);
  // The table holds the addresses of the component's own fields, so the loop can fill them for
  // both buttons. Offsets of -105 and 105 with a width of 180 leave 30 between the buttons and 15
  // to each side of the 420 wide panel.
  const std::tuple<const char*, Color, platform::Ref<platform::Text>*, platform::Ref<platform::ButtonStatus>*,
                   void (MessageRoom::*)(), float>
      buttons[] = {
          {"RoomKick", red, &box->textKick, &box->butKick, &MessageRoom::ButtonKickClick, -105},
          {"RoomStart", green, &box->textStart, &box->butStart, &MessageRoom::ButtonStartClick, 105}};
  for (const auto& [name, color, text, status, click, x] : buttons) {
    *text = PageParts::CaptionButton(engine, name, panel, {0.5f, 0}, {x, 24}, {180, 60}, color, 26);
    // The caption has to be stored before this line, because the button is found as its parent.
    GameObject* button = (*text)->gameObject().parent();
    UiParts::Calls(*button, box, click);
    // The status component gets the button's image, its caption and the colour it was built with,
    // so the enabled look matches the first one.
    auto* look = button->AddComponent<platform::ButtonStatus>();
    look->myBackground = button->GetComponent<platform::Image>();
    look->myText = text->get();
    look->enableColorBackground = color;
    *status = look;
  }
  refs.roomBox = dialog;
  return box;
}

// The opponent's panel of the HUD: the race's result on it, the opponent's score under its avatar.
RunEffectViewEnemy* EquipViewEnemy(Engine& engine, GameObject& panel, platform::Image*& live) {
  // The panel comes from the in-run display's builder, and its parts are found by name. Renaming
  // one there breaks no build, but leaves the matching field here without its image.
  auto* view = panel.AddComponent<RunEffectViewEnemy>();
  if (GameObject* avatar = panel.Find("AvatarEnemy"))
    view->avatarEnemy = avatar->GetComponent<platform::Image>();
  GameObject* picture = panel.Find("ImageShowLive");
  // `live` goes back to the caller, which hands the same image to the manager; it is null when the
  // panel has no such child.
  live = picture ? picture->GetComponent<platform::Image>() : nullptr;
  view->imageCheck = live;
  view->imageLoading = picture ? picture->Find("ImageLoading") : nullptr;
  // The avatar starts 6 below the top and is 56 high, so it ends at 62 and the score at 66 leaves
  // a gap of 4.
  platform::Text* score =
      HudText(engine, "TextScoreEnemy", &panel, {0, 1}, {6, -66}, {62, 30}, 20, TextAnchor::middleLeft);
  score->wrap = false;
  score->text = "0";
  view->textMessage =
      HudText(engine, "TextMessage", &panel, {0.5f, 0.5f}, {0, 0}, {190, 110}, 40, TextAnchor::middleCenter);
  return view;
}

// The banner of the result: its child "Lines" holds the three lines.
GameObject* BuildWinLose(Engine& engine, GameObject& canvas) {
  GameObject* banner = UiParts::Group(engine, "PanelTextEffectWinLose", &canvas);
  // The lines take 0 to 90, 100 to 156 and 160 to 216 of the 220 height. No field keeps the three
  // texts, so their names and order matter to code that looks them up.
  GameObject* lines = Rect(engine, "Lines", banner, {0.5f, 0.5f}, {0, 250}, {440, 220});
  HudText(engine, "First", lines, {0.5f, 1}, {0, 0}, {440, 90}, 64, TextAnchor::middleCenter);
  HudText(engine, "Second", lines, {0.5f, 1}, {0, -100}, {440, 56}, 34, TextAnchor::middleCenter);
  HudText(engine, "Third", lines, {0.5f, 1}, {0, -160}, {440, 56}, 34, TextAnchor::middleCenter);
  banner->SetActive(false);
  return banner;
}

// The result over a dim screen, the banner above it and the dialog whose OKAY books the run.
GameObject* BuildResult(Engine& engine, GameObject& canvas, PageMainGame::SceneReferences& refs) {
  // The dim screen, the banner and the dialog are separate children of the canvas, so showing one
  // does not show the others.
  GameObject* parent = UiParts::Group(engine, "ParentResultOnline", &canvas);
  Picture(*parent, nullptr, {0.02f, 0.04f, 0.12f, 0.45f});
  parent->SetActive(false);
  Modules::panelTextEffectWinLose = BuildWinLose(engine, canvas);
  GameObject* panel = nullptr;
  GameObject* dialog = UiParts::Dialog(engine, "MessageResultOnline", canvas, {360, 140}, panel);
  // Lowers the button's panel, since the banner's lines stand 250 above the centre.
  panel->GetComponent<platform::RectTransform>()->SetAnchoredPosition({0, -180});
  auto* box = dialog->AddComponent<MessageResultOnline>();
  box->textButOkay =
      PageParts::CaptionButton(engine, "ResultOkay", panel, {0.5f, 0.5f}, {0, 0}, {240, 70}, green, 30);
  UiParts::Calls(*box->textButOkay->gameObject().parent(), box, &MessageResultOnline::ButtonOkayClick);
  refs.resultOnlineBox = dialog;
  return parent;
}

}  // namespace

namespace OnlineDialogs {

// Needs refs.panelViewEnemy to be set, which MainPageBuilder::BuildHud does, because the panel is
// dereferenced without a test.
void Build(Engine& engine, GameObject& canvas, PageMainGame::SceneReferences& refs) {
  MessageFindOpponent* find = BuildFindOpponent(engine, canvas, refs);
  MessageNetwork* network = BuildNetwork(engine, canvas, refs);
  MessageRoom* room = BuildRoom(engine, canvas, refs);
  find->networkBox = &network->gameObject();
  network->roomBox = &room->gameObject();
  platform::Image* live = nullptr;
  RunEffectViewEnemy* view = EquipViewEnemy(engine, *refs.panelViewEnemy.get(), live);
  // Has to come before the next line: BuildResult is what fills refs.resultOnlineBox.
  Modules::parentResultOnline = BuildResult(engine, canvas, refs);
  view->resultBox = refs.resultOnlineBox;
  // Created without a parent, so hiding the canvas or a page does not switch the manager off.
  GameObject* holder = engine.CreateGameObject("NetworkManager");
  auto* manager = holder->AddComponent<NetworkMagnager>();
  manager->messageFindBox = find;
  manager->messageNetworkBox = network;
  manager->messageRoomBox = room;
  manager->imageShowLive = live;
}

}  // namespace OnlineDialogs
