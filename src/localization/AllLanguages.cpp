#include "localization/AllLanguages.hpp"

#include <algorithm>

namespace {

const std::string empty;

template <class T>
T At(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                     : T{};
}

}  // namespace

// Language order: EN, RU, FR, DE, ES, PT, SA, JP, KR, CN, VN.
const std::vector<bool> AllLanguages::listSupport = {true, false, true,  true, true, true,
                                                     true, true,  false, true, false};

const AllLanguages::Texts AllLanguages::listLanguage = {"English", "Русский",   "Français",  "Deutsche",
                                                        "Español", "Português", "عربى",      "日本語",
                                                        "한국어",  "中文",      "Tiếng Việt"};

const AllLanguages::Texts AllLanguages::listLangShort = {"EN", "RU", "FR", "DE", "ES", "PT",
                                                         "SA", "JP", "KR", "CN", "VN"};

const AllLanguages::Texts AllLanguages::menuWaitMoment = {
    "Wait a moment...", "Подождите...",          "Un instant...",
    "Einen Moment...",  "Espera un momento...",  "Aguarde um momento...",
    "انتظر لحظة...",    "少々お待ちください...", "잠시만 기다려 주세요...",
    "请稍候...",        "Vui lòng đợi..."};

const AllLanguages::Texts AllLanguages::playBonus = {
    "BONUS", "БОНУС", "BONUS", "BONUS", "BONO", "BÔNUS", "مكافأة", "ボーナス", "보너스", "奖励", "THƯỞNG"};

const AllLanguages::Texts AllLanguages::playRoad = {"ROAD", "ДОРОГА", "ROUTE", "STRASSE", "CAMINO", "ESTRADA",
                                                    "طريق", "ロード", "로드",  "赛道",    "ĐƯỜNG"};

const AllLanguages::Texts AllLanguages::playHighScore = {
    "HIGH SCORE", "РЕКОРД",     "MEILLEUR SCORE", "HIGHSCORE", "PUNTUACIÓN MÁXIMA", "RECORDE",
    "أعلى نتيجة", "ハイスコア", "최고 점수",      "最高分",    "ĐIỂM CAO"};

const AllLanguages::Texts AllLanguages::playSwipeLeft = {
    "Swipe left",         "Проведите влево",     "Glissez à gauche", "Nach links wischen", "Desliza a la izquierda",
    "Deslize para a esquerda", "اسحب لليسار", "左にスワイプ",     "왼쪽으로 스와이프",   "向左滑动",
    "Vuốt sang trái"};

const AllLanguages::Texts AllLanguages::playSwipeRight = {
    "Swipe right",        "Проведите вправо",    "Glissez à droite", "Nach rechts wischen", "Desliza a la derecha",
    "Deslize para a direita", "اسحب لليمين", "右にスワイプ",     "오른쪽으로 스와이프", "向右滑动",
    "Vuốt sang phải"};

const AllLanguages::Texts AllLanguages::playSwipeUp = {
    "Swipe up",           "Проведите вверх",     "Glissez vers le haut", "Nach oben wischen", "Desliza hacia arriba",
    "Deslize para cima",  "اسحب للأعلى",        "上にスワイプ",     "위로 스와이프",       "向上滑动",
    "Vuốt lên"};

const AllLanguages::Texts AllLanguages::playSwipeDown = {
    "Swipe down",         "Проведите вниз",      "Glissez vers le bas", "Nach unten wischen", "Desliza hacia abajo",
    "Deslize para baixo", "اسحب للأسفل",        "下にスワイプ",     "아래로 스와이프",     "向下滑动",
    "Vuốt xuống"};

const AllLanguages::Texts AllLanguages::playUseHoverboard = {
    "To use <color=lime>HOVERBOARD</color>\nDouble tap the screen",
    "Чтобы встать на <color=lime>ХОВЕРБОРД</color>\nдважды коснитесь экрана",
    "Pour utiliser le <color=lime>HOVERBOARD</color>\nTouchez deux fois l'écran",
    "Für das <color=lime>HOVERBOARD</color>\nTippe zweimal auf den Bildschirm",
    "Para usar el <color=lime>HOVERBOARD</color>\nToca dos veces la pantalla",
    "Para usar o <color=lime>HOVERBOARD</color>\nToque duas vezes na tela",
    "لاستخدام <color=lime>لوح التزلج</color>\nانقر على الشاشة مرتين",
    "<color=lime>ホバーボード</color>を使うには\n画面をダブルタップ",
    "<color=lime>호버보드</color>를 사용하려면\n화면을 두 번 탭하세요",
    "使用<color=lime>悬浮滑板</color>\n双击屏幕",
    "Để dùng <color=lime>VÁN BAY</color>\nChạm hai lần vào màn hình"};

const AllLanguages::Texts AllLanguages::playUseHoverbike = {
    "To use <color=lime>HOVERBIKE</color>\nTap the button with the icon",
    "Чтобы взять <color=lime>ХОВЕРБАЙК</color>\nнажмите кнопку со значком",
    "Pour utiliser la <color=lime>HOVERBIKE</color>\nTouchez le bouton avec l'icône",
    "Für das <color=lime>HOVERBIKE</color>\nTippe auf den Knopf mit dem Symbol",
    "Para usar la <color=lime>HOVERBIKE</color>\nToca el botón con el icono",
    "Para usar a <color=lime>HOVERBIKE</color>\nToque no botão com o ícone",
    "لاستخدام <color=lime>الدراجة الطائرة</color>\nانقر على الزر ذي الأيقونة",
    "<color=lime>ホバーバイク</color>を使うには\nアイコンのボタンをタップ",
    "<color=lime>호버바이크</color>를 사용하려면\n아이콘 버튼을 탭하세요",
    "使用<color=lime>悬浮摩托</color>\n点击带图标的按钮",
    "Để dùng <color=lime>XE BAY</color>\nChạm vào nút có biểu tượng"};

const AllLanguages::Texts AllLanguages::playBeginMove = {
    "Gorgeous moves!\n<color=lime>Let's GO!</color>",
    "Отличные движения!\n<color=lime>ВПЕРЁД!</color>",
    "Superbes mouvements !\n<color=lime>C'est parti !</color>",
    "Tolle Moves!\n<color=lime>LOS GEHT'S!</color>",
    "¡Movimientos geniales!\n<color=lime>¡VAMOS!</color>",
    "Movimentos incríveis!\n<color=lime>VAMOS!</color>",
    "حركات رائعة!\n<color=lime>هيا بنا!</color>",
    "すばらしい動き!\n<color=lime>さあ行こう!</color>",
    "멋진 움직임!\n<color=lime>출발!</color>",
    "动作漂亮!\n<color=lime>出发!</color>",
    "Tuyệt vời!\n<color=lime>XUẤT PHÁT!</color>"};

const AllLanguages::Texts AllLanguages::topNoName = {"No name",    "Без имени", "Sans nom", "Kein Name",
                                                     "Sin nombre", "Sem nome",  "بلا اسم",  "名前なし",
                                                     "이름 없음",  "未命名",    "Không tên"};

// Without dots: the loading text adds them.
const AllLanguages::Texts AllLanguages::menuTapToPlay = {
    "Tap to play", "Нажмите, чтобы играть", "Touchez pour jouer", "Tippen zum Spielen", "Toca para jugar",
    "Toque para jogar", "انقر للعب", "タップしてプレイ", "탭하여 플레이", "点击开始", "Chạm để chơi"};

const AllLanguages::Texts AllLanguages::topLoading = {"Loading",  "Загрузка",   "Chargement",  "Laden",
                                                      "Cargando", "Carregando", "جار التحميل", "読み込み中",
                                                      "로딩 중",  "加载中",     "Đang tải"};

const std::string& AllLanguages::Get(const Texts& key, int indexLanguage) {
  if (indexLanguage < 0 || static_cast<std::size_t>(indexLanguage) >= key.size()) return empty;
  return key[static_cast<std::size_t>(indexLanguage)];
}

int AllLanguages::IndexOfCode(std::string_view code) {
  const auto it = std::find(listLangShort.begin(), listLangShort.end(), code);
  return it == listLangShort.end() ? -1 : static_cast<int>(it - listLangShort.begin());
}

bool AllLanguages::Supported(int indexLanguage) { return At(listSupport, indexLanguage); }

std::shared_ptr<platform::Font> AllLanguages::FontA(int indexLanguage) {
  return At(listFontLangA, indexLanguage);
}
std::shared_ptr<platform::Font> AllLanguages::FontB(int indexLanguage) {
  return At(listFontLangB, indexLanguage);
}
