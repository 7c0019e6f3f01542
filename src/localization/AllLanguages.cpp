#include "localization/AllLanguages.hpp"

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

std::shared_ptr<platform::Font> AllLanguages::FontA(int indexLanguage) {
  return At(listFontLangA, indexLanguage);
}
std::shared_ptr<platform::Font> AllLanguages::FontB(int indexLanguage) {
  return At(listFontLangB, indexLanguage);
}
