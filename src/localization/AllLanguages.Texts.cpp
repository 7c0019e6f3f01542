// The texts of the table. Languages, in index order: EN, RU, FR, DE, ES, PT,
// SA (Arabic), JP, KR, CN, VN.
#include "localization/AllLanguages.hpp"

#include <array>

namespace {

using Texts = AllLanguages::Texts;
using Line = std::array<const char*, AllLanguages::languageCount>;

// A std::string, so that it can be joined with literals by + in Build. It is constructed during
// this file's static initialisation, so Build must not be called from another file's static
// initialiser, which could run earlier and find it not yet constructed.
const std::string name(AllLanguages::gameName);

// Each language's text with `middle` between its two parts.
Texts Around(const Line& before, const std::string& middle, const Line& after) {
  // The parts are joined as they stand, with no space added: a language that needs one carries it
  // at the end of its first part or the start of its second. JP and CN can leave it out.
  Texts texts;
  for (std::size_t i = 0; i < before.size(); ++i) texts.push_back(before[i] + middle + after[i]);
  return texts;
}

// A character's profile card: the English card as it is written, the other
// languages from its facts and each language's labels.
struct Profile {
  // ProfileCard copies this string into index 0 untouched. The numbers and words in it repeat the
  // fields below, so a changed height or hobby has to be changed in both places.
  const char* english;
  // Written the same in each language, in Latin letters; only the label before it is translated.
  const char* name;
  // With -1 ProfileCard leaves the whole line out rather than printing an empty one.
  int gender;  // -1 none, 0 male, 1 female
  // Must be a valid row of origins, since it is used as an index without a check. The row also has
  // to fit the character's grammatical gender, as the rows carry masculine or feminine forms.
  int origin;  // index into the origins
  // Zero drops the age line from the generated cards, as negative gender drops the gender line.
  int age;     // 0: not given
  // Centimetres and kilograms. ProfileCard appends the units itself, the same for each language it
  // builds.
  int height, weight;
  // A row of hobbies, used as an index without a range check.
  int hobby;
  // Goes together with an origins row that names a country. With a row that names a people it
  // would produce a line such as "Origine : Japonais".
  bool originLabel;  // "Origin Egypt" rather than a people
};

// The labels carry their own separators, because ProfileCard and BoardCard add none after them: FR
// has a space before the colon, JP and CN have none after it. A Line must have one entry per
// language; a shorter list still compiles and leaves null pointers at the end, which must not
// reach a string join.
const Line nameLabel = {"Name: ",  "Имя: ", "Nom : ", "Name: ", "Nombre: ", "Nome: ",
                        "الاسم: ", "名前:", "이름: ", "名字:",  "Tên: "};
// Picked when gender is 0. The word stands alone on its line, so it needs no agreement with the
// label or the name.
const Line male = {"Male", "Мальчик", "Garçon", "Junge", "Chico", "Menino",
                   "ذكر",  "男の子",  "남자",   "男孩",  "Nam"};
// Picked for gender 1, and for any other value from 0 up that is not 0, since ProfileCard tests
// only for zero once it knows the value is not negative.
const Line female = {"Female", "Девочка", "Fille", "Mädchen", "Chica", "Menina",
                     "أنثى",   "女の子",  "여자",  "女孩",    "Nữ"};
// Follows the number directly, hence the leading space except in JP, KR and CN: "14 ans" but
// "14歳". The forms are fixed and fit 13 and 14, the ages in profiles; Russian, for one, would need
// another word after 21.
const Line yearsOld = {" years old", " лет", " ans", " Jahre alt", " años", " anos",
                       " سنة",       "歳",   "세",   "岁",         " tuổi"};
// For characters only; boards use lengthLabel, although the Arabic word is the same in both.
const Line heightLabel = {"Height: ", "Рост: ", "Taille : ", "Größe: ", "Altura: ",   "Altura: ",
                          "الطول: ",  "身長:",  "키: ",      "身高:",   "Chiều cao: "};
// Shared by the character cards and the board cards, so a new wording shows in both. BoardCard
// reads index 0 too, which makes the English entry as necessary as the others.
const Line weightLabel = {"Weight: ", "Вес: ", "Poids : ", "Gewicht: ", "Peso: ",    "Peso: ",
                          "الوزن: ",  "体重:", "몸무게: ", "体重:",     "Cân nặng: "};
// Plural in the languages that mark it, though a card names a single hobby after it.
const Line hobbyLabel = {"Hobbies: ",  "Хобби: ", "Loisirs : ", "Hobbys: ", "Aficiones: ", "Passatempos: ",
                         "الهوايات: ", "趣味:",   "취미: ",     "爱好:",    "Sở thích: "};
// Used only by profiles with originLabel set. The Russian, French and other labels end in a colon
// and a space, so the country name can follow unchanged, without a case ending.
const Line originLabel = {"Origin ", "Родом из: ", "Origine : ", "Herkunft: ", "Origen: ",   "Origem: ",
                          "الأصل: ", "出身:",      "출신: ",     "出身:",      "Nguồn gốc: "};
// BoardCard reads this from index 0, so the English card is generated here too, unlike the
// characters' English cards.
const Line lengthLabel = {"Length: ", "Длина: ", "Longueur : ", "Länge: ", "Largo: ",    "Comprimento: ",
                          "الطول: ",  "長さ:",   "길이: ",      "长度:",   "Chiều dài: "};
// Follows the length on the board cards; like the other labels it includes the space before the
// number where the language wants one.
const Line widthLabel = {"Width: ", "Ширина: ", "Largeur : ", "Breite: ", "Ancho: ",     "Largura: ",
                         "العرض: ", "幅:",      "폭: ",       "宽度:",    "Chiều rộng: "};

// Rows are chosen by number from profiles, so a new one belongs at the end: inserting it earlier
// would shift the characters after it. Rows 1, 2 and 6 hold feminine forms where a language has
// them, rows 0, 3 and 5 masculine ones. That is why "American" appears twice: Russian needs
// "Американец" in one and "Американка" in the other. Row 4 is a country and relies on originLabel.
const Line origins[] = {
    {"European", "Европеец", "Européen", "Europäer", "Europeo", "Europeu", "أوروبي", "ヨーロッパ系", "유럽인",
     "欧洲人", "Người châu Âu"},
    {"Hispanic", "Латиноамериканка", "Hispanique", "Hispanoamerikanerin", "Hispana", "Hispânica", "لاتينية",
     "ヒスパニック系", "히스패닉", "西班牙裔", "Gốc Tây Ban Nha"},
    {"Native American", "Коренная американка", "Amérindienne", "Indigene Amerikanerin", "Nativa americana",
     "Nativa americana", "أمريكية أصلية", "ネイティブアメリカン", "아메리카 원주민", "美洲原住民",
     "Người Mỹ bản địa"},
    {"Japanese", "Японец", "Japonais", "Japaner", "Japonés", "Japonês", "ياباني", "日本人", "일본인",
     "日本人", "Người Nhật"},
    {"Egypt", "Египет", "Égypte", "Ägypten", "Egipto", "Egito", "مصر", "エジプト", "이집트", "埃及",
     "Ai Cập"},
    {"American", "Американец", "Américain", "Amerikaner", "Estadounidense", "Americano", "أمريكي",
     "アメリカ人", "미국인", "美国人", "Người Mỹ"},
    {"American", "Американка", "Américaine", "Amerikanerin", "Estadounidense", "Americana", "أمريكية",
     "アメリカ人", "미국인", "美国人", "Người Mỹ"},
};
// Indexed by Profile::hobby, so the order is fixed by the numbers in profiles. The last row is a
// phrase about the character rather than the name of an activity; it has to read well after the
// label "Hobbies" in each language.
const Line hobbies[] = {
    {"Parkour", "Паркур", "Parkour", "Parkour", "Parkour", "Parkour", "الباركور", "パルクール", "파쿠르",
     "跑酷", "Parkour"},
    {"Dancing", "Танцы", "Danse", "Tanzen", "Bailar", "Dançar", "الرقص", "ダンス", "춤", "跳舞", "Nhảy múa"},
    {"Running", "Бег", "Course", "Laufen", "Correr", "Correr", "الجري", "ランニング", "달리기", "跑步",
     "Chạy bộ"},
    {"Martial Arts", "Боевые искусства", "Arts martiaux", "Kampfkunst", "Artes marciales", "Artes marciais",
     "الفنون القتالية", "武道", "무술", "武术", "Võ thuật"},
    {"Mystical Adventures", "Мистические приключения", "Aventures mystiques", "Mystische Abenteuer",
     "Aventuras místicas", "Aventuras místicas", "المغامرات الغامضة", "神秘の冒険", "신비한 모험", "神秘冒险",
     "Phiêu lưu huyền bí"},
    {"Rock music", "Рок-музыка", "Musique rock", "Rockmusik", "Música rock", "Música rock", "موسيقى الروك",
     "ロック音楽", "록 음악", "摇滚乐", "Nhạc rock"},
    {"Loves to Party", "Обожает вечеринки", "Adore faire la fête", "Liebt Partys", "Le encantan las fiestas",
     "Adora festas", "تحب الحفلات", "パーティーが大好き", "파티를 좋아함", "喜欢派对", "Thích tiệc tùng"},
};

// The order here becomes the order of heroInfoHero, so a character's position is its index in that
// list. After the two strings the numbers are gender, origin, age, height, weight and hobby: 0, 0,
// 14, 145, 45, 0 in the first row means male, European, 14 years, 145 cm, 45 kg and parkour. The
// last three rows have gender -1 and age 0, so their cards are two lines shorter.
const Profile profiles[] = {
    {"Name: Tyler\nMale\nEuropian\n14 years old\nHeight: 145 cm\nWeight: 45 kg\nHobbies: Parkour", "Tyler", 0,
     0, 14, 145, 45, 0, false},
    {"Name: Alice\nFemale\nHispanic\n13 years old\nHeight: 140 cm\nWeight: 40 kg\nHobbies: Dancing", "Alice",
     1, 1, 13, 140, 40, 1, false},
    {"Name: Aponi\nFemale\nNative American\n13 years old\nHeight: 148 cm\nWeight: 43 kg\nHobbies: Running",
     "Aponi", 1, 2, 13, 148, 43, 2, false},
    {"Name: Kaida\nMale\nJapanese\n14 years old\nHeight: 138 cm\nWeight: 38 kg\nHobbies: Martial Arts",
     "Kaida", 0, 3, 14, 138, 38, 3, false},
    {"Name: Amenophis\nOrigin Egypt\nHeight: 150 cm\nWeight: 48 kg\nHobbies: Mystical Adventures",
     "Amenophis", -1, 4, 0, 150, 48, 4, true},
    {"Name: Rocker\nAmerican\nHeight: 140 cm\nWeight: 40 kg\nHobbies: Rock music", "Rocker", -1, 5, 0, 140,
     40, 5, false},
    {"Name: Mira\nAmerican\nHeight: 145 cm\nWeight: 42 kg\nHobbies: Loves to Party", "Mira", -1, 6, 0, 145,
     42, 6, false},
};

// Index 0 takes the finished English text and the loop fills the rest, so the result has one card
// per language in table order. For the fifth profile in FR the lines are "Nom : Amenophis",
// "Origine : Égypte", "Taille : 150 cm", "Poids : 48 kg" and "Loisirs : Aventures mystiques";
// gender and age are left out.
Texts ProfileCard(const Profile& p) {
  Texts texts{p.english};
  // Starts at 1 because index 0 is already filled; starting at 0 would add a second English card
  // and move each language by one.
  for (std::size_t i = 1; i < AllLanguages::languageCount; ++i) {
    // Each line after this one begins with its own line break, so a skipped line leaves no blank
    // one and the card does not end in a break.
    std::string card = std::string(nameLabel[i]) + p.name;
    if (p.gender >= 0) card += std::string("\n") + (p.gender == 0 ? male[i] : female[i]);
    // Both branches have to be std::string: the empty one stands for no label, and the result can
    // be joined to the character pointers on either side.
    card += "\n" + (p.originLabel ? std::string(originLabel[i]) : std::string()) + origins[p.origin][i];
    if (p.age > 0) card += "\n" + std::to_string(p.age) + yearsOld[i];
    // The label is turned into a std::string first because two character pointers cannot be added.
    card += "\n" + std::string(heightLabel[i]) + std::to_string(p.height) + " cm";
    card += "\n" + std::string(weightLabel[i]) + std::to_string(p.weight) + " kg";
    card += "\n" + std::string(hobbyLabel[i]) + hobbies[p.hobby][i];
    texts.push_back(card);
  }
  return texts;
}

struct Board {
  // A product name, the same in each language. The name of the second board is also written out in
  // playBonusContent, so renaming it means editing those texts as well.
  const char* name;
  // Whole centimetres; BoardCard adds the unit.
  int length, width;
  // Text rather than a number so that "2.0" keeps its zero: std::to_string on a floating-point
  // value would not print it in that form.
  const char* weight;  // kilograms, as written
};

// The order here becomes the order of heroInfoHoverboard, so new boards go at the end unless
// whoever indexes that list changes too. The numbers are length and then width: the first board is
// 75 cm long and 24 cm wide and weighs 2.0 kg.
const Board boards[] = {{"Tourister 2000", 75, 24, "2.0"},  {"Outspace SL", 70, 22, "2.5"},
                        {"Splitex G Force", 65, 20, "1.5"}, {"Speedster", 80, 26, "2.2"},
                        {"Impedus Magnus", 82, 30, "2.5"},  {"Hunny Bunny", 78, 25, "1.8"},
                        {"Rock Guitar", 88, 23, "2.1"},     {"Gold Wings of Horus", 80, 28, "0.5"},
                        {"Kareta", 75, 40, "3.5"},          {"Turbo GX Sport", 80, 50, "3.8"}};

// A board's card: its name, then its length, width and weight on their own lines.
Texts BoardCard(const Board& b) {
  Texts texts;
  // Runs over each language, English included, since boards have no hand-written card. In DE the
  // second board gives "Outspace SL", "Länge: 70 cm", "Breite: 22 cm" and "Gewicht: 2.5 kg", each
  // on its own line. Starting from a std::string is what makes the chain of + valid.
  for (std::size_t i = 0; i < AllLanguages::languageCount; ++i)
    texts.push_back(std::string(b.name) + "\n" + lengthLabel[i] + std::to_string(b.length) + " cm\n" +
                    widthLabel[i] + std::to_string(b.width) + " cm\n" + weightLabel[i] + b.weight + " kg");
  return texts;
}

// The same text in languages 0 to 9 and another in language 10.
Texts TenAndOne(const std::string& first, const std::string& last) {
  // Round brackets matter: they ask for a count and a value, here ten copies of the first text.
  // The push below then lands at index 10, the last language, and the list has the full length.
  Texts texts(AllLanguages::languageCount - 1, first);
  texts.push_back(last);
  return texts;
}

}  // namespace

// Fills the table group by group and returns it by value. A text is found by its position, so each
// list must hold one entry per language in the order given at the top. Nothing checks this: a
// missing entry still compiles and moves the languages after it up by one. Some rows are copied
// from earlier ones, so the order of the assignments matters for playLoseTop, otherNameItemBonus
// and otherInfoItemBonus.
AllLanguages::Table AllLanguages::Build() {
  Table t;
  // Indexed like the texts. Entries 1, 8 and 10 are false, which are RU, KR and VN. Their texts
  // are still filled in, so the columns stay aligned and setting an entry to true needs no new
  // translations here.
  t.listSupport = {true, false, true, true, true, true, true, true, false, true, false};
  // Each language is written in its own script and under its own name, so these entries do not
  // depend on the language in use: the index is the language itself, not a translation of one
  // word.
  t.listLanguage = {"English", "Русский", "Français", "Deutsche", "Español",   "Português",
                    "عربى",    "日本語",  "한국어",   "中文",     "Tiếng Việt"};
  // Short forms for the same eleven positions. SA, JP, KR and CN are country codes, not the ISO
  // 639 codes of the languages (ar, ja, ko, zh), so they cannot be passed on unchanged where a
  // standard language code is wanted.
  t.listLangShort = {"EN", "RU", "FR", "DE", "ES", "PT", "SA", "JP", "KR", "CN", "VN"};

  // The three dots belong to the text here. topLoading and onlineSearching are written without
  // them, so the rows cannot simply stand in for each other.
  t.menuWaitMoment = {"Wait a moment...", "Подождите...",          "Un instant...",
                      "Einen Moment...",  "Espera un momento...",  "Aguarde um momento...",
                      "انتظر لحظة...",    "少々お待ちください...", "잠시만 기다려 주세요...",
                      "请稍候...",        "Vui lòng đợi..."};
  t.menuTapToPlay = {"Tap to play",        "Нажмите, чтобы играть", "Touchez pour jouer",
                     "Tippen zum Spielen", "Toca para jugar",       "Toque para jogar",
                     "انقر للعب",          "タップしてプレイ",      "탭하여 플레이",
                     "点击开始",           "Chạm để chơi"};
  // One label for two gifts. menuGetHoverboard and menuGetKeys name the same gifts one at a time,
  // so a new word for either of them has to be changed there as well.
  t.menuGetFree = {"Get free Keys, Hoverboard",
                   "Бесплатные ключи и ховерборд",
                   "Clés et hoverboard gratuits",
                   "Gratis Schlüssel, Hoverboard",
                   "Llaves y hoverboard gratis",
                   "Chaves e hoverboard grátis",
                   "احصل على مفاتيح ولوح تزلج مجانًا",
                   "無料のカギとホバーボード",
                   "무료 열쇠, 호버보드",
                   "免费钥匙、悬浮滑板",
                   "Nhận chìa khóa, ván bay miễn phí"};
  // The other half of menuOff. The two are translated as a pair, as in "Activé" and "Désactivé",
  // so a new wording for one usually needs its opposite.
  t.menuOn = {"On", "Вкл", "Activé", "An", "Sí", "Ligado", "تشغيل", "オン", "켜기", "开", "Bật"};
  t.menuOff = {"Off", "Выкл", "Désactivé", "Aus", "No", "Desligado", "إيقاف", "オフ", "끄기", "关", "Tắt"};
  // First of three steps, with menuMedium and menuHigh. Languages with gender use the masculine
  // singular, which agrees with words such as "УРОВЕНЬ", "NIVEAU" and "NIVEL" in menuLevelEffect;
  // beside a feminine or plural label the forms would not agree.
  t.menuLow = {"Low", "Низкий", "Faible", "Niedrig", "Bajo", "Baixo", "منخفض", "低", "낮음", "低", "Thấp"};
  t.menuMedium = {"Medium", "Средний", "Moyen", "Mittel", "Medio",     "Médio",
                  "متوسط",  "中",      "중간",  "中",     "Trung bình"};
  t.menuHigh = {"High", "Высокий", "Élevé", "Hoch", "Alto", "Alto", "مرتفع", "高", "높음", "高", "Cao"};
  // Mixed case, for use as a plain label. topTopFriend is the heading in capitals and holds its
  // own words, so the two are edited separately.
  t.menuFriend = {"Friend",   "Друзья",   "Amis", "Freunde", "Amigos", "Amigos",
                  "الأصدقاء", "フレンド", "친구", "好友",    "Bạn bè"};
  t.menuCountry = {"Country", "Страна", "Pays", "Land", "País",    "País",
                   "الدولة",  "国",     "국가", "国家", "Quốc gia"};
  t.menuApply = {"Apply", "Применить", "Appliquer", "Übernehmen", "Aplicar", "Aplicar",
                 "تطبيق", "適用",      "적용",      "应用",       "Áp dụng"};
  // The opposite of menuApply. Both use the verb form customary on buttons in each language: an
  // infinitive in Russian, French, German and Spanish.
  t.menuCancel = {"Cancel", "Отмена",     "Annuler", "Abbrechen", "Cancelar", "Cancelar",
                  "إلغاء",  "キャンセル", "취소",    "取消",      "Hủy"};
  // Capitals are typed into the text itself, as nothing in this function changes case. The Arabic,
  // Japanese, Korean and Chinese scripts have no capitals, so their entries look the same in
  // headings and in labels.
  t.menuUpVideo = {"SHARE VIDEO",     "ПОДЕЛИТЬСЯ ВИДЕО",   "PARTAGER LA VIDÉO", "VIDEO TEILEN",
                   "COMPARTIR VÍDEO", "COMPARTILHAR VÍDEO", "مشاركة الفيديو",    "動画をシェア",
                   "동영상 공유",     "分享视频",           "CHIA SẺ VIDEO"};
  t.menuMissions = {"MISSIONS", "ЗАДАНИЯ",    "MISSIONS", "MISSIONEN", "MISIONES", "MISSÕES",
                    "المهام",   "ミッション", "미션",     "任务",      "NHIỆM VỤ"};
  t.menuChallenge = {"CHALLENGE",  "ИСПЫТАНИЕ", "DÉFI", "HERAUSFORDERUNG", "DESAFÍO", "DESAFIO", "التحدي",
                     "チャレンジ", "도전",      "挑战", "THỬ THÁCH"};
  // An instruction rather than a name: menuMissions holds the bare word for missions, this row
  // says what to do in them. The Russian, French, German and Spanish verbs address one player
  // informally.
  t.menuTitleMissions = {"Collect items",     "Собери предметы", "Collecte des objets", "Sammle Gegenstände",
                         "Recoge objetos",    "Colete itens",    "اجمع العناصر",        "アイテムを集めよう",
                         "아이템을 모으세요", "收集道具",        "Thu thập vật phẩm"};
  // Speaks of letters where menuTitleMissions speaks of objects; otherwise the two rows are built
  // alike, and a change of tone in one should be carried over to the other.
  t.menuTitleChallenge = {"Collect letters", "Собери буквы",  "Collecte des lettres", "Sammle Buchstaben",
                          "Recoge letras",   "Colete letras", "اجمع الحروف",          "文字を集めよう",
                          "글자를 모으세요", "收集字母",      "Thu thập chữ cái"};
  // A complete statement, not a format: it has no place for a number, so it fits only an empty
  // list of missions.
  t.menuNoMissions = {"No missions",     "Нет заданий",    "Aucune mission",   "Keine Missionen",
                      "No hay misiones", "Nenhuma missão", "لا توجد مهام",     "ミッションなし",
                      "미션 없음",       "暂无任务",       "Không có nhiệm vụ"};
  t.menuNoChallenge = {"No challenge",    "Нет испытаний",  "Aucun défi",        "Keine Herausforderung",
                       "No hay desafíos", "Nenhum desafio", "لا يوجد تحدٍ",       "チャレンジなし",
                       "도전 없음",       "暂无挑战",       "Không có thử thách"};
  // One paragraph per language with no line breaks in it, so wrapping is left to the text field.
  // Each version says that the gift is shown above, which ties the wording to the layout: if the
  // picture moves below the text or beside it, all the translations need changing.
  t.menuNoteMissions = {
      "While running, you will see different items on your way. Pick them up, if you collect the neccessary number, you will be rewarded with the gift as shown above.",
      "Во время бега на пути встречаются разные предметы. Собирай их: набери нужное количество и получишь подарок, показанный выше.",
      "En courant, tu verras différents objets sur ton chemin. Ramasse-les : si tu en collectes le nombre nécessaire, tu recevras le cadeau montré ci-dessus.",
      "Beim Laufen siehst du verschiedene Gegenstände auf deinem Weg. Sammle sie ein: Hast du die nötige Anzahl, bekommst du das oben gezeigte Geschenk.",
      "Mientras corres verás distintos objetos en tu camino. Recógelos: si reúnes la cantidad necesaria, recibirás el regalo que se muestra arriba.",
      "Enquanto corre, você verá vários itens pelo caminho. Pegue-os: se coletar a quantidade necessária, ganhará o presente mostrado acima.",
      "أثناء الجري سترى عناصر مختلفة في طريقك. التقطها، وإذا جمعت العدد المطلوب فستحصل على الهدية الموضحة أعلاه.",
      "走っている間、道にいろいろなアイテムが現れます。拾い集めて必要な数に達すると、上に表示されたギフトがもらえます。",
      "달리는 동안 길에서 여러 아이템을 보게 됩니다. 아이템을 주워 필요한 개수를 모으면 위에 보이는 선물을 받습니다.",
      "奔跑时你会在路上看到各种道具。把它们捡起来，收集到所需数量后，就能获得上方显示的礼物。",
      "Khi chạy, bạn sẽ thấy nhiều vật phẩm trên đường. Hãy nhặt chúng, đủ số lượng cần thiết bạn sẽ nhận được món quà như hình trên."};
  // Refers to "the word above", so it too depends on the layout. It promises a random gift,
  // whereas menuNoteMissions promises the one on display. The letters come up in the word's order:
  // ItemInformation::ShowsItself takes the required value at the index given by the number already
  // collected.
  t.menuNoteChallenge = {
      "While running, you will see the alphabet shown on the road. Pick them up, if you collect the full letters in the word above, you will be rewarded with a random gift.",
      "Во время бега на дороге появляются буквы. Собирай их: собери все буквы слова выше и получишь случайный подарок.",
      "En courant, tu verras des lettres sur la route. Ramasse-les : si tu réunis toutes les lettres du mot ci-dessus, tu recevras un cadeau au hasard.",
      "Beim Laufen erscheinen Buchstaben auf der Straße. Sammle sie ein: Hast du alle Buchstaben des Wortes oben, bekommst du ein zufälliges Geschenk.",
      "Mientras corres verás letras en la carretera. Recógelas: si reúnes todas las letras de la palabra de arriba, recibirás un regalo al azar.",
      "Enquanto corre, você verá letras na estrada. Pegue-as: se juntar todas as letras da palavra acima, ganhará um presente aleatório.",
      "أثناء الجري سترى حروفًا على الطريق. التقطها، وإذا جمعت كل حروف الكلمة أعلاه فستحصل على هدية عشوائية.",
      "走っている間、道に文字が現れます。拾い集めて上の単語の文字をすべてそろえると、ランダムなギフトがもらえます。",
      "달리는 동안 길 위에 글자가 나타납니다. 글자를 주워 위 단어의 글자를 모두 모으면 무작위 선물을 받습니다.",
      "奔跑时你会在路上看到字母。把它们捡起来，集齐上方单词的全部字母，就能获得一份随机礼物。",
      "Khi chạy, bạn sẽ thấy các chữ cái trên đường. Hãy nhặt chúng, đủ các chữ của từ phía trên bạn sẽ nhận được một món quà ngẫu nhiên."};
  // Translated by meaning rather than word for word: FR, DE and CN, for example, use their usual
  // word for a leaderboard.
  t.menuTopRun = {"TOP RUN",      "РЕКОРДЫ",    "CLASSEMENT", "BESTENLISTE", "CLASIFICACIÓN", "RANKING",
                  "أفضل الجولات", "ランキング", "랭킹",       "排行榜",      "BẢNG XẾP HẠNG"};
  t.menuHero = {"HERO",  "ГЕРОЙ",    "HÉROS", "HELD", "HÉROE",   "HERÓI",
                "البطل", "ヒーロー", "영웅",  "英雄", "NHÂN VẬT"};
  t.menuShop = {"SHOP",   "МАГАЗИН",  "BOUTIQUE", "SHOP", "TIENDA",  "LOJA",
                "المتجر", "ショップ", "상점",     "商店", "CỬA HÀNG"};
  t.menuOnline = {"ONLINE",       "ОНЛАЙН",     "EN LIGNE", "ONLINE", "EN LÍNEA",  "ONLINE",
                  "عبر الإنترنت", "オンライン", "온라인",   "在线",   "TRỰC TUYẾN"};
  t.menuPlay = {"PLAY", "ИГРАТЬ", "JOUER",  "SPIELEN", "JUGAR", "JOGAR",
                "العب", "プレイ", "플레이", "开始",    "CHƠI"};
  // A call to action with the verb included. The Arabic noun is indefinite here, "a hoverboard",
  // while heroHoverboard has the definite form, so the one cannot be cut out of the other.
  t.menuGetHoverboard = {"GET HOVERBOARD",    "ПОЛУЧИТЬ ХОВЕРБОРД",   "OBTENIR UN HOVERBOARD",
                         "HOVERBOARD HOLEN",  "CONSEGUIR HOVERBOARD", "GANHAR HOVERBOARD",
                         "احصل على لوح تزلج", "ホバーボードを入手",   "호버보드 받기",
                         "领取悬浮滑板",      "NHẬN VÁN BAY"};
  // Keys are plural in the languages that mark it, because the text does not say how many there
  // are.
  t.menuGetKeys = {"GET KEYS",         "ПОЛУЧИТЬ КЛЮЧИ", "OBTENIR DES CLÉS", "SCHLÜSSEL HOLEN",
                   "CONSEGUIR LLAVES", "GANHAR CHAVES",  "احصل على مفاتيح",  "カギを入手",
                   "열쇠 받기",        "领取钥匙",       "NHẬN CHÌA KHÓA"};
  t.menuShare = {"SHARE",  "ПОДЕЛИТЬСЯ", "PARTAGER", "TEILEN", "COMPARTIR", "COMPARTILHAR",
                 "مشاركة", "シェア",     "공유",     "分享",   "CHIA SẺ"};
  // RU, FR and PT have the same word as in menuShare, while EN, DE and others add "now". The rows
  // stay separate so that each language can choose; merging them would lose the longer button
  // texts.
  t.menuButtonShare = {"SHARE NOW",    "ПОДЕЛИТЬСЯ",   "PARTAGER",    "JETZT TEILEN",
                       "COMPARTIR YA", "COMPARTILHAR", "شارك الآن",   "今すぐシェア",
                       "지금 공유",    "立即分享",     "CHIA SẺ NGAY"};
  // The color tags are part of the string, and only the words between them are translated. Each
  // entry opens one tag and closes it again; an entry with an unclosed tag would not be
  // well-formed markup. The tagged words sit where the grammar puts them, at the end in EN and in
  // the middle in JP.
  t.menuNoteShare = {"Share the game with your friends and get <color=green>free coins</color>.",
                     "Поделись игрой с друзьями и получи <color=green>бесплатные монеты</color>.",
                     "Partage le jeu avec tes amis et gagne des <color=green>pièces gratuites</color>.",
                     "Teile das Spiel mit deinen Freunden und erhalte <color=green>gratis Münzen</color>.",
                     "Comparte el juego con tus amigos y consigue <color=green>monedas gratis</color>.",
                     "Compartilhe o jogo com seus amigos e ganhe <color=green>moedas grátis</color>.",
                     "شارك اللعبة مع أصدقائك واحصل على <color=green>عملات مجانية</color>.",
                     "友だちにゲームをシェアして<color=green>無料コイン</color>をもらおう。",
                     "친구에게 게임을 공유하고 <color=green>무료 코인</color>을 받으세요.",
                     "与好友分享游戏，领取<color=green>免费金币</color>。",
                     "Chia sẻ trò chơi với bạn bè để nhận <color=green>xu miễn phí</color>."};
  t.menuInvite = {"INVITE", "ПРИГЛАСИТЬ", "INVITER", "EINLADEN", "INVITAR", "CONVIDAR",
                  "دعوة",   "招待",       "초대",    "邀请",     "MỜI"};
  // Built like menuButtonShare: RU, FR and PT repeat the word from menuInvite, and EN and DE add
  // "now".
  t.menuButtonInvite = {"INVITE NOW", "ПРИГЛАСИТЬ", "INVITER",   "JETZT EINLADEN", "INVITAR YA", "CONVIDAR",
                        "ادعُ الآن",   "今すぐ招待", "지금 초대", "立即邀请",       "MỜI NGAY"};
  // The amount comes from coinBonusInvite, so changing that constant updates each language at
  // once. Were it 100, English would read "(100 coins/ friend)" inside the tag. The color tag
  // opens in the first part and closes in the second, so neither part is valid markup alone.
  // Spaces around the number are in the second parts, and JP and CN leave them out.
  t.menuNoteInvite = Around(
      {"Send out invitations to your friends <color=green>(", "Отправь приглашения друзьям <color=green>(",
       "Envoie des invitations à tes amis <color=green>(", "Lade deine Freunde ein <color=green>(",
       "Envía invitaciones a tus amigos <color=green>(", "Envie convites para seus amigos <color=green>(",
       "أرسل دعوات إلى أصدقائك <color=green>(", "友だちに招待を送ろう<color=green>(",
       "친구에게 초대를 보내세요 <color=green>(", "向好友发送邀请<color=green>(",
       "Gửi lời mời đến bạn bè <color=green>("},
      std::to_string(coinBonusInvite),
      {" coins/ friend)</color>. The more friends you invite, the more coins you will get.",
       " монет за друга)</color>. Чем больше друзей пригласишь, тем больше монет получишь.",
       " pièces par ami)</color>. Plus tu invites d'amis, plus tu gagnes de pièces.",
       " Münzen pro Freund)</color>. Je mehr Freunde du einlädst, desto mehr Münzen bekommst du.",
       " monedas por amigo)</color>. Cuantos más amigos invites, más monedas conseguirás.",
       " moedas por amigo)</color>. Quanto mais amigos convidar, mais moedas ganhará.",
       " عملة لكل صديق)</color>. كلما دعوت أصدقاء أكثر حصلت على عملات أكثر.",
       "コイン/1人)</color>。招待する友だちが多いほど、もらえるコインも増えます。",
       " 코인/친구 1명)</color>. 많이 초대할수록 더 많은 코인을 받습니다.",
       "金币/每位好友)</color>。邀请的好友越多，获得的金币越多。",
       " xu/bạn)</color>. Mời càng nhiều bạn, bạn càng nhận được nhiều xu."});
  // RU and FR ask for one opponent, EN, ES and PT for several, so the number of the noun should
  // not be taken as a count of rivals.
  t.menuFindOpponents = {"FIND OPPONENTS", "НАЙТИ СОПЕРНИКА", "TROUVER UN ADVERSAIRE",
                         "GEGNER SUCHEN",  "BUSCAR RIVALES",  "PROCURAR OPONENTES",
                         "ابحث عن خصوم",   "対戦相手を探す",  "상대 찾기",
                         "寻找对手",       "TÌM ĐỐI THỦ"};
  t.menuRate = {"REVIEW",   "ОТЗЫВ",    "AVIS", "BEWERTUNG", "RESEÑA",  "AVALIAÇÃO",
                "المراجعة", "レビュー", "리뷰", "评价",      "ĐÁNH GIÁ"};
  // The verb on the button. menuNoteRate colors a form of the same verb in each language, which
  // links the sentence to the button; change the two rows together.
  t.menuButtonRate = {"RATE", "ОЦЕНИТЬ",  "NOTER",    "BEWERTEN", "VALORAR", "AVALIAR",
                      "قيّم",  "評価する", "평가하기", "评分",     "XẾP HẠNG"};
  // Each entry colors only the word for rating and leaves the part about writing a review plain.
  // In JP and KR the tag closes in the middle of a word form, since the ending follows directly,
  // so no space may be put after it.
  t.menuNoteRate = {
      "<color=green>Rate</color> and review.",          "<color=green>Оцени</color> и напиши отзыв.",
      "<color=green>Note</color> et donne ton avis.",   "<color=green>Bewerte</color> und rezensiere.",
      "<color=green>Valora</color> y opina.",           "<color=green>Avalie</color> e comente.",
      "<color=green>قيّم</color> واكتب مراجعة.",         "<color=green>評価</color>してレビューしよう。",
      "<color=green>평가</color>하고 리뷰를 남기세요.", "<color=green>评分</color>并写评价。",
      "<color=green>Xếp hạng</color> và đánh giá."};
  // Says "the button below", so the text has to stand above its button. The reward's name is in
  // capitals and green, and the words for "free" stay outside the tag.
  t.menuNoteHoverboard = {
      "Click the button below to get free <color=green>HOVERBOARD</color>.",
      "Нажми кнопку ниже, чтобы получить бесплатный <color=green>ХОВЕРБОРД</color>.",
      "Clique sur le bouton ci-dessous pour obtenir un <color=green>HOVERBOARD</color> gratuit.",
      "Klicke auf den Knopf unten für ein gratis <color=green>HOVERBOARD</color>.",
      "Pulsa el botón de abajo para conseguir un <color=green>HOVERBOARD</color> gratis.",
      "Clique no botão abaixo para ganhar um <color=green>HOVERBOARD</color> grátis.",
      "انقر على الزر أدناه لتحصل على <color=green>لوح تزلج</color> مجانًا.",
      "下のボタンを押して無料の<color=green>ホバーボード</color>をもらおう。",
      "아래 버튼을 눌러 무료 <color=green>호버보드</color>를 받으세요.",
      "点击下方按钮领取免费<color=green>悬浮滑板</color>。",
      "Nhấn nút bên dưới để nhận <color=green>VÁN BAY</color> miễn phí."};
  // The same sentence as menuNoteHoverboard for the other reward, with orange in place of green.
  // The plural of "keys" changes the words around it, as in "gratuites" against "gratuit", so the
  // two cannot share one pattern with the noun filled in.
  t.menuNoteKeys = {"Click the button below to get free <color=orange>KEYS</color>.",
                    "Нажми кнопку ниже, чтобы получить бесплатные <color=orange>КЛЮЧИ</color>.",
                    "Clique sur le bouton ci-dessous pour obtenir des <color=orange>CLÉS</color> gratuites.",
                    "Klicke auf den Knopf unten für gratis <color=orange>SCHLÜSSEL</color>.",
                    "Pulsa el botón de abajo para conseguir <color=orange>LLAVES</color> gratis.",
                    "Clique no botão abaixo para ganhar <color=orange>CHAVES</color> grátis.",
                    "انقر على الزر أدناه لتحصل على <color=orange>مفاتيح</color> مجانًا.",
                    "下のボタンを押して無料の<color=orange>カギ</color>をもらおう。",
                    "아래 버튼을 눌러 무료 <color=orange>열쇠</color>를 받으세요.",
                    "点击下方按钮领取免费<color=orange>钥匙</color>。",
                    "Nhấn nút bên dưới để nhận <color=orange>CHÌA KHÓA</color> miễn phí."};
  // Short and with an exclamation mark, without the dots of menuWaitMoment. RU uses the same verb
  // in both rows, so the punctuation is what tells them apart there.
  t.menuPleaseWait = {"Please wait!", "Подождите!", "Patiente !",     "Bitte warten!",
                      "¡Espera!",     "Aguarde!",   "يرجى الانتظار!", "お待ちください!",
                      "잠시만요!",    "请稍等!",    "Vui lòng chờ!"};
  // EN and AR mention the click, the other entries just say "watch" or "view".
  t.menuClickView = {"Click view",    "Смотреть", "Regarder", "Ansehen", "Ver", "Assistir",
                     "اضغط للمشاهدة", "見る",     "보기",     "观看",    "Xem"};
  t.menuSetting = {"SETTINGS",  "НАСТРОЙКИ", "RÉGLAGES", "EINSTELLUNGEN", "AJUSTES", "CONFIGURAÇÕES",
                   "الإعدادات", "設定",      "설정",     "设置",          "CÀI ĐẶT"};
  t.menuLanguage = {"LANGUAGE", "ЯЗЫК", "LANGUE", "SPRACHE", "IDIOMA",  "IDIOMA",
                    "اللغة",    "言語", "언어",   "语言",    "NGÔN NGỮ"};
  // JP uses the customary abbreviation "BGM", and RU says only "music", so the row says less in
  // some languages than in English.
  t.menuBGMusic = {"BACKGROUND MUSIC", "МУЗЫКА",          "MUSIQUE",        "HINTERGRUNDMUSIK",
                   "MÚSICA DE FONDO",  "MÚSICA DE FUNDO", "موسيقى الخلفية", "BGM",
                   "배경 음악",        "背景音乐",        "NHẠC NỀN"};
  t.menuActionSound = {"GAME SOUNDS", "ЗВУКИ ИГРЫ",   "SONS DU JEU",  "SPIELGERÄUSCHE",
                       "SONIDOS",     "SONS DO JOGO", "أصوات اللعبة", "効果音",
                       "게임 효과음", "游戏音效",     "ÂM THANH"};
  // Names a scale with steps; menuLow, menuMedium and menuHigh hold words that agree with it in
  // gender.
  t.menuLevelEffect = {"LEVEL OF EFFECTS", "УРОВЕНЬ ЭФФЕКТОВ", "NIVEAU DES EFFETS", "EFFEKTSTUFE",
                       "NIVEL DE EFECTOS", "NÍVEL DE EFEITOS", "مستوى المؤثرات",    "エフェクトの量",
                       "효과 수준",        "特效等级",         "MỨC HIỆU ỨNG"};
  t.menuSkyEffect = {"SKY EFFECTS",       "ЭФФЕКТЫ НЕБА",   "EFFETS DU CIEL",   "HIMMELSEFFEKTE",
                     "EFECTOS DEL CIELO", "EFEITOS DO CÉU", "مؤثرات السماء",    "空のエフェクト",
                     "하늘 효과",         "天空特效",       "HIỆU ỨNG BẦU TRỜI"};
  t.menuSensitivity = {"SENSITIVITY",  "ЧУВСТВИТЕЛЬНОСТЬ", "SENSIBILITÉ", "EMPFINDLICHKEIT",
                       "SENSIBILIDAD", "SENSIBILIDADE",    "الحساسية",    "感度",
                       "감도",         "灵敏度",           "ĐỘ NHẠY"};
  t.menuSpeedJump = {"JUMP SPEED",         "СКОРОСТЬ ПРЫЖКА",    "VITESSE DE SAUT", "SPRUNGTEMPO",
                     "VELOCIDAD DE SALTO", "VELOCIDADE DO PULO", "سرعة القفز",      "ジャンプ速度",
                     "점프 속도",          "跳跃速度",           "TỐC ĐỘ NHẢY"};
  // Two lines in one string: the setting's name, then in brackets the note that a restart is
  // needed. A display with room for a single line would lose the note, and a code path that wants
  // only the name has to cut at the line break.
  t.menuCompititor = {"COMPETITOR\n(Need to reset)",
                      "СОПЕРНИКИ\n(нужен перезапуск)",
                      "ADVERSAIRES\n(redémarrage requis)",
                      "GEGNER\n(Neustart nötig)",
                      "RIVALES\n(requiere reiniciar)",
                      "RIVAIS\n(requer reinício)",
                      "المنافسون\n(يلزم إعادة التشغيل)",
                      "ライバル\n(再起動が必要)",
                      "경쟁자\n(재시작 필요)",
                      "对手\n(需要重启)",
                      "ĐỐI THỦ\n(Cần khởi động lại)"};
  // A feature name translated literally. ES and PT happen to share the same words, which is not a
  // copying slip: "MUNDO CURVO" is correct in both.
  t.menuCurvedWorld = {"CURVED WORLD", "ИЗОГНУТЫЙ МИР", "MONDE COURBÉ", "GEKRÜMMTE WELT",
                       "MUNDO CURVO",  "MUNDO CURVO",   "عالم منحنٍ",    "カーブする世界",
                       "휘어진 세상",  "弯曲世界",      "THẾ GIỚI CONG"};
  // FR, DE, ES and PT use their single word for privacy or data protection and leave out "policy".
  t.menuPrivacyPolicy = {"PRIVACY POLICY", "КОНФИДЕНЦИАЛЬНОСТЬ",   "CONFIDENTIALITÉ",
                         "DATENSCHUTZ",    "PRIVACIDAD",           "PRIVACIDADE",
                         "سياسة الخصوصية", "プライバシーポリシー", "개인정보 처리방침",
                         "隐私政策",       "CHÍNH SÁCH BẢO MẬT"};
  t.menuQuitGame = {"QUIT GAME",        "ВЫЙТИ",      "QUITTER",   "BEENDEN",  "SALIR", "SAIR",
                    "الخروج من اللعبة", "ゲーム終了", "게임 종료", "退出游戏", "THOÁT"};
  // Languages 0 to 9 all receive the English sentence and only the last has its own, in letters
  // without accents. Giving another language a translation means replacing TenAndOne by a full
  // list. The game name is joined in, so a new name needs no edit here.
  t.menuInforDetail = TenAndOne(name + " is a fun, addicting, endless running game.",
                                name + " rat vui. hap dan, mot the loai tro choi chay vo han.");
  t.menuInforStart = TenAndOne("I scored", "Toi dat duoc");
  // Carries on after the number, so it starts in lower case. Both halves must come from the same
  // language index, or the sentence changes language in the middle.
  t.menuInforEnd = TenAndOne("points, in " + name + ", what about you?",
                             "diem, trong tro choi " + name + ", con ban thi sao?");
  // A message from the player to a friend, so it speaks of playing together in RU, DE, JP and KR.
  // It contains no game name and no link; those would have to be added by whoever sends it.
  t.menuMessageInvite = {"Come play this great game!",      "Давай сыграем в эту классную игру!",
                         "Viens jouer à ce super jeu !",    "Spiel mit mir dieses tolle Spiel!",
                         "¡Ven a jugar a este juegazo!",    "Venha jogar este ótimo jogo!",
                         "تعال والعب هذه اللعبة الرائعة!",  "この楽しいゲームを一緒に遊ぼう!",
                         "이 멋진 게임을 함께 해요!",       "快来玩这款好游戏!",
                         "Hãy chơi trò chơi tuyệt vời này!"};
  t.menuTitleInvite = {"INVITE FRIENDS",  "ПРИГЛАСИ ДРУЗЕЙ", "INVITE TES AMIS", "FREUNDE EINLADEN",
                       "INVITA A AMIGOS", "CONVIDE AMIGOS",  "ادعُ أصدقاءك",     "友だちを招待",
                       "친구 초대",       "邀请好友",        "MỜI BẠN BÈ"};

  // The same eleven words are written out again in playBonusTitle.
  t.playBonus = {"BONUS",  "БОНУС",    "BONUS",  "BONUS", "BONO",  "BÔNUS",
                 "مكافأة", "ボーナス", "보너스", "奖励",  "THƯỞNG"};
  // In DE spelled "STRASSE", the usual form in capitals, where ß is replaced by SS.
  t.playRoad = {"ROAD", "ДОРОГА", "ROUTE", "STRASSE", "CAMINO", "ESTRADA",
                "طريق", "ロード", "로드",  "赛道",    "ĐƯỜNG"};
  // The upper half of a two-part result, with playWinDown or playLoseDown below. In FR, DE and ES
  // it includes the auxiliary verb, "TU AS", "DU HAST" and "HAS", because the lower half is only
  // the participle. Using this row as a plain word for "you" would therefore be wrong; topYou is
  // there for that.
  t.playWinTop = {"YOU", "ТЫ", "TU AS", "DU HAST", "HAS", "VOCÊ", "لقد", "あなたの", "당신의", "你", "BẠN"};
  // A copy of the strings, which works because winning and losing share the same upper half. It
  // must come after the line above; before it, the copy would be empty. A later change to
  // playWinTop would not reach this row.
  t.playLoseTop = t.playWinTop;
  // The lower half, which must continue playWinTop in the same language: "TU AS" and then "GAGNÉ".
  // The Russian form is masculine.
  t.playWinDown = {"WIN", "ПОБЕДИЛ", "GAGNÉ", "GEWONNEN", "GANADO", "VENCEU",
                   "فزت", "勝ち",    "승리",  "赢了",     "THẮNG"};
  // Takes the place of playWinDown under the same upper half, so each entry has to fit that half
  // as well: "HAS" and then "PERDIDO".
  t.playLoseDown = {"LOSE", "ПРОИГРАЛ", "PERDU", "VERLOREN", "PERDIDO", "PERDEU",
                    "خسرت", "負け",     "패배",  "输了",     "THUA"};
  // The whole sentence on one line. It is not always the two halves joined: Korean has a full verb
  // here and "당신의 승리" in the halves, and JP joins without a space. Building this row from the
  // halves would change those texts.
  t.playYouWin = {"YOU WIN", "ТЫ ПОБЕДИЛ",   "TU AS GAGNÉ",  "DU HAST GEWONNEN", "HAS GANADO", "VOCÊ VENCEU",
                  "لقد فزت", "あなたの勝ち", "승리했습니다", "你赢了",           "BẠN THẮNG"};
  t.playYouLose = {"YOU LOSE",     "ТЫ ПРОИГРАЛ", "TU AS PERDU", "DU HAST VERLOREN",
                   "HAS PERDIDO",  "VOCÊ PERDEU", "لقد خسرت",    "あなたの負け",
                   "패배했습니다", "你输了",      "BẠN THUA"};
  // The form that follows a number, in lower case: Russian "монет" is the genitive plural, right
  // after 5 or 5000 but not after 1 or 2.
  t.playCoins = {"coins", "монет",  "pièces", "Münzen", "monedas", "moedas",
                 "عملة",  "コイン", "코인",   "金币",   "xu"};
  // Each entry has exactly one question mark, at the place where the language wants the number:
  // first in FR, DE, ES, PT, JP and KR, last in RU, in the middle in EN, AR, CN and VN. A
  // translation must keep that single mark and use no other question mark, or the place for the
  // number becomes ambiguous.
  t.playWinXTimes = {"WIN ? TIMES", "ПОБЕД: ?", "? VICTOIRES", "? SIEGE",   "? VICTORIAS", "? VITÓRIAS",
                     "فزت ? مرات",  "?回勝利",  "?회 승리",    "胜利 ? 次", "THẮNG ? LẦN"};
  // The same words as playBonus but an independent list, so correcting a translation in one leaves
  // the other as it was.
  t.playBonusTitle = {"BONUS",  "БОНУС",    "BONUS",  "BONUS", "BONO",  "BÔNUS",
                      "مكافأة", "ボーナス", "보너스", "奖励",  "THƯỞNG"};
  t.playBonusButton = {"OKAY", "ХОРОШО", "OK", "OKAY", "VALE", "OK", "حسنًا", "OK", "확인", "好的", "ĐỒNG Ý"};
  // The amount 5000 and the board's name are typed into each translation, not taken from a
  // constant or from boards. If the first reward changes, all eleven entries have to be edited.
  // Each entry has two tagged parts, orange for the amount and green for the board, in the order
  // the sentence needs.
  t.playBonusContent = {
      "You get <color=orange>5000</color> coins and unlock the <color=green>Outspace SL</color> for the first time play.",
      "За первую игру ты получаешь <color=orange>5000</color> монет и открываешь <color=green>Outspace SL</color>.",
      "Pour ta première partie, tu reçois <color=orange>5000</color> pièces et débloques le <color=green>Outspace SL</color>.",
      "Für dein erstes Spiel bekommst du <color=orange>5000</color> Münzen und schaltest das <color=green>Outspace SL</color> frei.",
      "Por tu primera partida recibes <color=orange>5000</color> monedas y desbloqueas el <color=green>Outspace SL</color>.",
      "Na sua primeira partida você ganha <color=orange>5000</color> moedas e desbloqueia o <color=green>Outspace SL</color>.",
      "في أول لعبة تحصل على <color=orange>5000</color> عملة وتفتح لوح <color=green>Outspace SL</color>.",
      "初めてのプレイで<color=orange>5000</color>コインがもらえ、<color=green>Outspace SL</color>が解放されます。",
      "첫 플레이 보상으로 <color=orange>5000</color> 코인을 받고 <color=green>Outspace SL</color>이 열립니다.",
      "首次游戏即可获得<color=orange>5000</color>金币，并解锁<color=green>Outspace SL</color>。",
      "Lần chơi đầu tiên bạn nhận <color=orange>5000</color> xu và mở khóa <color=green>Outspace SL</color>."};
  // A label for an existing best score; otherNewHighScore is the announcement that it was beaten.
  t.playHighScore = {"HIGH SCORE",        "РЕКОРД",  "MEILLEUR SCORE", "HIGHSCORE",
                     "PUNTUACIÓN MÁXIMA", "RECORDE", "أعلى نتيجة",     "ハイスコア",
                     "최고 점수",         "最高分",  "ĐIỂM CAO"};
  // Names the direction on the screen. The Arabic entry says left as well: text written from right
  // to left does not swap the gesture, and mirroring it would teach the wrong move.
  t.playSwipeLeft = {"Swipe left",         "Проведите влево",        "Glissez à gauche",
                     "Nach links wischen", "Desliza a la izquierda", "Deslize para a esquerda",
                     "اسحب لليسار",        "左にスワイプ",           "왼쪽으로 스와이프",
                     "向左滑动",           "Vuốt sang trái"};
  // The mirror image of playSwipeLeft, with the same verb in each language, so the two lessons
  // read as a pair.
  t.playSwipeRight = {"Swipe right",          "Проведите вправо",
                      "Glissez à droite",     "Nach rechts wischen",
                      "Desliza a la derecha", "Deslize para a direita",
                      "اسحب لليمين",          "右にスワイプ",
                      "오른쪽으로 스와이프",  "向右滑动",
                      "Vuốt sang phải"};
  t.playSwipeUp = {"Swipe up",
                   "Проведите вверх",
                   "Glissez vers le haut",
                   "Nach oben wischen",
                   "Desliza hacia arriba",
                   "Deslize para cima",
                   "اسحب للأعلى",
                   "上にスワイプ",
                   "위로 스와이프",
                   "向上滑动",
                   "Vuốt lên"};
  // Completes the four directions with playSwipeUp; EN says "Swipe" in all four, and the
  // translations keep one verb in the same way.
  t.playSwipeDown = {"Swipe down",          "Проведите вниз",     "Glissez vers le bas", "Nach unten wischen",
                     "Desliza hacia abajo", "Deslize para baixo", "اسحب للأسفل",         "下にスワイプ",
                     "아래로 스와이프",     "向下滑动",           "Vuốt xuống"};
  // The purpose on the first line and the gesture on the second, with the line break fixed in the
  // text. The lime word is the same as in heroHoverboard for each language, so the player meets
  // one name for the item. The gesture named is a double tap, so a different control needs new
  // second lines.
  t.playUseHoverboard = {"To use <color=lime>HOVERBOARD</color>\nDouble tap the screen",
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
  // Built like playUseHoverboard, but the action is a tap on the button with the icon instead of a
  // double tap anywhere. The lime word matches shopHoverbike in each language and should be
  // changed together with it.
  t.playUseHoverbike = {"To use <color=lime>HOVERBIKE</color>\nTap the button with the icon",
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
  // Praise on the first line, then the call to run in lime on the second. The tag covers the whole
  // second line including its exclamation mark, so nothing uncolored follows it.
  t.playBeginMove = {"Gorgeous moves!\n<color=lime>Let's GO!</color>",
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
  t.playSaveMe = {"Save me!", "Спаси меня!", "Sauve-moi !", "Rette mich!", "¡Sálvame!", "Me salve!",
                  "أنقذني!",  "助けて!",     "살려 줘!",    "救救我!",     "Cứu tôi!"};
  // Identical to menuSetting in each language, but typed out again: a correction has to be made in
  // both.
  t.playSetting = {"SETTINGS",  "НАСТРОЙКИ", "RÉGLAGES", "EINSTELLUNGEN", "AJUSTES", "CONFIGURAÇÕES",
                   "الإعدادات", "設定",      "설정",     "设置",          "CÀI ĐẶT"};
  // DE and VN speak of the menu rather than of home, which tells what is meant: leaving for the
  // menu.
  t.playGoHome = {"HOME",     "ДОМОЙ",  "ACCUEIL", "MENÜ", "INICIO", "INÍCIO",
                  "الرئيسية", "ホーム", "홈",      "主页", "VỀ MENU"};
  // The beginning of a countdown line. It has no number, colon or space at the end, so these have
  // to come from whatever shows the count.
  t.playStartIn = {"Resume in",   "Продолжение через", "Reprise dans",   "Weiter in",
                   "Continúa en", "Continua em",       "الاستئناف خلال", "再開まで",
                   "재개까지",    "继续倒计时",        "Tiếp tục sau"};
  // Ends in a colon in each language, ready for a number after it, but without a space behind the
  // colon.
  t.playKeyNeed = {"NEED KEYS:",         "НУЖНО КЛЮЧЕЙ:",       "CLÉS REQUISES :",    "SCHLÜSSEL NÖTIG:",
                   "LLAVES NECESARIAS:", "CHAVES NECESSÁRIAS:", "المفاتيح المطلوبة:", "必要なカギ:",
                   "필요한 열쇠:",       "所需钥匙:",           "CẦN CHÌA KHÓA:"};

  t.heroCharacters = {"CHARACTERS", "ПЕРСОНАЖИ",    "PERSONNAGES", "FIGUREN", "PERSONAJES", "PERSONAGENS",
                      "الشخصيات",   "キャラクター", "캐릭터",      "角色",    "NHÂN VẬT"};
  // Copied into otherNameItemBonus further down, so a change here also renames the hoverboard in
  // that list. shopHoverboard holds the same words as a separate list and does not follow.
  t.heroHoverboard = {"HOVERBOARD", "ХОВЕРБОРД",    "HOVERBOARD", "HOVERBOARD", "HOVERBOARD", "HOVERBOARD",
                      "لوح التزلج", "ホバーボード", "호버보드",   "悬浮滑板",   "VÁN BAY"};
  // Does not say what is missing, so it fits coins and keys alike; shopNotEnough names coins.
  t.heroNotEnough = {"NOT ENOUGH", "НЕДОСТАТОЧНО", "PAS ASSEZ",  "ZU WENIG", "NO ALCANZA", "INSUFICIENTE",
                     "غير كافٍ",    "足りません",   "부족합니다", "不足",     "KHÔNG ĐỦ"};
  // Masculine singular in RU, FR, ES and PT. In Russian this agrees with both "персонаж" and
  // "ховерборд", so one word serves characters and boards.
  t.heroSelected = {"SELECTED", "ВЫБРАН", "CHOISI", "GEWÄHLT", "ELEGIDO", "ESCOLHIDO",
                    "مُختار",    "選択中", "선택됨", "已选择",  "ĐÃ CHỌN"};
  // Masculine like heroSelected, for the same nouns. It describes a state, already unlocked, and
  // is not a button's command.
  t.heroUnlocked = {"UNLOCKED", "ОТКРЫТ",   "DÉBLOQUÉ",    "FREIGESCHALTET", "DESBLOQUEADO", "DESBLOQUEADO",
                    "مفتوح",    "解放済み", "잠금 해제됨", "已解锁",         "ĐÃ MỞ KHÓA"};

  // DE, ES, PT and RU use their word for points or count, so the row works as a column heading,
  // not only before a single number.
  t.topScore = {"SCORE",   "СЧЁТ",   "SCORE", "PUNKTE", "PUNTOS", "PONTOS",
                "النتيجة", "スコア", "점수",  "得分",   "ĐIỂM"};
  t.topNoName = {"No name", "Без имени", "Sans nom",  "Kein Name", "Sin nombre", "Sem nome",
                 "بلا اسم", "名前なし",  "이름 없음", "未命名",    "Không tên"};
  t.topDoubleCoin = {"Double coins",   "Двойные монеты",  "Pièces doublées", "Doppelte Münzen",
                     "Monedas dobles", "Moedas em dobro", "عملات مضاعفة",    "コイン2倍",
                     "코인 2배",       "双倍金币",        "Nhân đôi xu"};
  // Without dots: the loading text adds them.
  t.topAroundMe = {"AROUND ME",      "РЯДОМ СО МНОЙ", "AUTOUR DE MOI", "UM MICH",
                   "A MI ALREDEDOR", "PERTO DE MIM",  "حولي",          "自分の周り",
                   "내 주변",        "我的附近",      "QUANH TÔI"};
  // The word for "you" alone, without the verb that playWinTop includes. RU and FR use the polite
  // form here, and the Korean word means "me", as is natural for marking one's own row.
  t.topYou = {"YOU", "ВЫ", "VOUS", "DU", "TÚ", "VOCÊ", "أنت", "あなた", "나", "你", "BẠN"};
  // A board the server answered with no row.
  t.topEmpty = {"No one here yet",
                "Пока никого нет",
                "Personne pour l'instant",
                "Noch niemand hier",
                "Todavía no hay nadie",
                "Ainda não há ninguém",
                "لا أحد هنا بعد",
                "まだ誰もいません",
                "아직 아무도 없어요",
                "还没有人",
                "Chưa có ai"};
  // The periods of the world and country boards: all time, the week so far, the day so far (UTC).
  t.topPeriodAll = {"ALL TIME",   "ВСЁ ВРЕМЯ", "TOUJOURS", "GESAMT", "HISTÓRICO", "GERAL",
                    "كل الأوقات", "全期間",    "전체",     "总榜",   "MỌI LÚC"};
  t.topPeriodWeek = {"THIS WEEK",   "НЕДЕЛЯ", "SEMAINE", "WOCHE", "SEMANA",  "SEMANA",
                     "هذا الأسبوع", "今週",   "이번 주", "本周",  "TUẦN NÀY"};
  t.topPeriodDay = {"TODAY", "СЕГОДНЯ", "AUJOURD'HUI", "HEUTE", "HOY",    "HOJE",
                    "اليوم", "今日",    "오늘",        "今日",  "HÔM NAY"};
  // Written without dots, which the loading text adds; dots typed here would show twice.
  t.topLoading = {"Loading",     "Загрузка",   "Chargement", "Laden",  "Cargando", "Carregando",
                  "جار التحميل", "読み込み中", "로딩 중",    "加载中", "Đang tải"};
  // A heading in capitals, separate from the label menuFriend. Some languages keep the borrowed
  // word "TOP", so the order of the words differs between entries.
  t.topTopFriend = {"TOP FRIEND",    "ЛУЧШИЕ ДРУЗЬЯ", "TOP AMIS",  "TOP FREUNDE", "TOP AMIGOS", "TOP AMIGOS",
                    "أفضل الأصدقاء", "フレンド上位",  "친구 순위", "好友排行",    "TOP BẠN BÈ"};
  t.topTopCountry = {"TOP COUNTRY", "ЛУЧШИЕ В СТРАНЕ", "TOP PAYS",         "TOP LAND",
                     "TOP PAÍS",    "TOP PAÍS",        "الأفضل في الدولة", "国内上位",
                     "국가 순위",   "国家排行",        "TOP QUỐC GIA"};
  t.topTopWorld = {"TOP WORLD",        "ЛУЧШИЕ В МИРЕ", "TOP MONDE", "TOP WELT", "TOP MUNDO",   "TOP MUNDO",
                   "الأفضل في العالم", "世界上位",      "세계 순위", "世界排行", "TOP THẾ GIỚI"};
  t.topTopMultiplayer = {"MULTIPLAYER",  "МУЛЬТИПЛЕЕР",  "MULTIJOUEUR",     "MEHRSPIELER",
                         "MULTIJUGADOR", "MULTIJOGADOR", "متعدد اللاعبين",  "マルチプレイ",
                         "멀티플레이",   "多人对战",     "NHIỀU NGƯỜI CHƠI"};
  // The name of the service stays in Latin capitals in each language, also inside the Arabic,
  // Japanese, Korean and Chinese texts; only the words for logging in are translated.
  t.topLoginFacebook = {"FACEBOOK LOG IN",     "ВОЙТИ ЧЕРЕЗ FACEBOOK", "CONNEXION FACEBOOK",
                        "FACEBOOK-LOGIN",      "ENTRAR CON FACEBOOK",  "ENTRAR COM FACEBOOK",
                        "الدخول عبر FACEBOOK", "FACEBOOKでログイン",   "FACEBOOK 로그인",
                        "FACEBOOK 登录",       "ĐĂNG NHẬP FACEBOOK"};
  // The words before an amount of coins, with topNoteGetEnd after it. JP, KR and CN put "at once"
  // here, while the other languages that say it have it in the second half. The two rows therefore
  // have to be translated together.
  t.topNoteGetStart = {"GET",      "ПОЛУЧИ", "GAGNE", "HOL DIR",  "CONSIGUE", "GANHE",
                       "احصل على", "すぐに", "즉시",  "立即获得", "NHẬN"};
  // The part after the number. For CN only "coins" is left, since "get at once" is already in
  // topNoteGetStart. No entry begins with a space, so the number must be set apart by whoever puts
  // the pieces together.
  t.topNoteGetEnd = {
      "COINS IMMEDIATELY", "МОНЕТ СРАЗУ", "PIÈCES TOUT DE SUITE", "MÜNZEN SOFORT", "MONEDAS AL INSTANTE",
      "MOEDAS NA HORA",    "عملة فورًا",   "コインをゲット",       "코인 받기",     "金币",
      "XU NGAY LẬP TỨC"};

  t.shopButtonBuy = {"BUY",  "КУПИТЬ", "ACHETER", "KAUFEN", "COMPRAR", "COMPRAR",
                     "شراء", "購入",   "구매",    "购买",   "MUA"};
  // A heading for the act of buying, next to shopUpgrades; the button itself uses the shorter
  // shopButtonBuy.
  t.shopBuyItem = {"BUY ITEMS",       "ПОКУПКИ",       "ACHATS",       "ARTIKEL KAUFEN",
                   "COMPRAR OBJETOS", "COMPRAR ITENS", "شراء العناصر", "アイテム購入",
                   "아이템 구매",     "购买道具",      "MUA VẬT PHẨM"};
  t.shopUpgrades = {"UPGRADES", "УЛУЧШЕНИЯ",      "AMÉLIORATIONS", "VERBESSERUNGEN", "MEJORAS", "MELHORIAS",
                    "الترقيات", "アップグレード", "업그레이드",    "升级",           "NÂNG CẤP"};
  // Describes items that are used up, in contrast to shopUpgrades.
  t.shopSingleUse = {"SINGLE USE",  "ОДНОРАЗОВЫЕ", "USAGE UNIQUE",        "EINMALIG",
                     "UN SOLO USO", "USO ÚNICO",   "للاستخدام مرة واحدة", "使い切り",
                     "1회용",       "一次性",      "DÙNG MỘT LẦN"};
  // Ends in a colon for the number that follows. JP and KR say "owned" instead of "total", which
  // shows that the number is the player's stock and not a price.
  t.shopTotal = {"Total:",   "Всего:",  "Total :", "Gesamt:", "Total:", "Total:",
                 "المجموع:", "所持数:", "보유:",   "总计:",   "Tổng:"};
  // Tells the player that the item is not kept for later. A display that adds a stock count beside
  // it would contradict the text.
  t.shopUseRight = {"Use right after purchase", "Сразу после покупки",  "Utilisé dès l'achat",
                    "Sofort nach dem Kauf",     "Se usa al comprarlo",  "Usado logo após a compra",
                    "يُستخدم فور الشراء",        "購入後すぐに使用",     "구매 즉시 사용",
                    "购买后立即使用",           "Dùng ngay sau khi mua"};
  // The specific version of heroNotEnough: it names coins, so it does not fit a shortage of keys.
  t.shopNotEnough = {"Not enough coin",
                     "Мало монет",
                     "Pas assez de pièces",
                     "Zu wenig Münzen",
                     "Monedas insuficientes",
                     "Moedas insuficientes",
                     "لا توجد عملات كافية",
                     "コインが足りません",
                     "코인이 부족합니다",
                     "金币不足",
                     "Không đủ xu"};
  // Speaks of a level, where shopMaxNumber speaks of a quantity. The two limits have separate
  // texts because the words differ in each language.
  t.shopMaxLevel = {"Maximum level", "Максимальный уровень", "Niveau maximum", "Höchste Stufe",
                    "Nivel máximo",  "Nível máximo",         "أقصى مستوى",     "最大レベル",
                    "최대 레벨",     "已达最高等级",         "Cấp tối đa"};
  t.shopMaxNumber = {"Maximum number",  "Максимум",          "Nombre maximum", "Höchstzahl",
                     "Cantidad máxima", "Quantidade máxima", "أقصى عدد",       "最大数",
                     "최대 개수",       "已达最大数量",      "Số lượng tối đa"};
  // The same words as heroHoverboard, kept as a list of their own.
  t.shopHoverboard = {"HOVERBOARD", "ХОВЕРБОРД",    "HOVERBOARD", "HOVERBOARD", "HOVERBOARD", "HOVERBOARD",
                      "لوح التزلج", "ホバーボード", "호버보드",   "悬浮滑板",   "VÁN BAY"};
  t.shopChestBox = {"CHEST BOX",   "СУНДУК", "COFFRE",    "TRUHE", "COFRE",    "BAÚ",
                    "صندوق الكنز", "宝箱",   "보물 상자", "宝箱",  "RƯƠNG BÁU"};
  // Copied into otherNameItemBonus as its fourth name. The list is copied at that moment, so this
  // assignment must stay above it.
  t.shopHeadStart = {"HEADSTART",     "СТАРТ-РЫВОК",    "DÉPART ÉCLAIR", "BLITZSTART",
                     "SALIDA RÁPIDA", "LARGADA RÁPIDA", "انطلاقة سريعة", "ヘッドスタート",
                     "헤드스타트",    "加速起跑",       "KHỞI ĐẦU NHANH"};
  // Also copied into otherNameItemBonus, as the fifth name. ES calls it a multiplier, close to its
  // text for shop2xMultiplier, which adds "X2"; shortening that one would make the two items look
  // alike.
  t.shopScoreBooster = {"SCOREBOOSTER",  "УСИЛИТЕЛЬ ОЧКОВ",   "BOOST DE SCORE", "PUNKTEBOOSTER",
                        "MULTIPLICADOR", "IMPULSO DE PONTOS", "معزز النقاط",    "スコアブースター",
                        "점수 부스터",   "得分加成",          "TĂNG ĐIỂM"};
  // FR, DE and PT keep the English word, so these entries are equal on purpose and need no
  // translation.
  t.shopJetpack = {"JETPACK",     "РЕАКТИВНЫЙ РАНЕЦ", "JETPACK", "JETPACK",  "MOCHILA COHETE", "JETPACK",
                   "حقيبة نفاثة", "ジェットパック",   "제트팩",  "喷气背包", "BA LÔ PHẢN LỰC"};
  t.shopSneaker = {"SUPER SNEAKER",   "СУПЕРКРОССОВКИ", "SUPER BASKETS", "SUPERSCHUHE",
                   "SUPERZAPATILLAS", "SUPERTÊNIS",     "حذاء خارق",     "スーパースニーカー",
                   "슈퍼 운동화",     "超级跑鞋",       "GIÀY SIÊU TỐC"};
  t.shopCoinMagnet = {"COIN MAGNET",     "МАГНИТ ДЛЯ МОНЕТ", "AIMANT À PIÈCES", "MÜNZMAGNET",
                      "IMÁN DE MONEDAS", "ÍMÃ DE MOEDAS",    "مغناطيس العملات", "コインマグネット",
                      "코인 자석",       "金币磁铁",         "NAM CHÂM XU"};
  // The place of the 2 follows each language: before the noun in EN, DE and JP, after it in RU, FR
  // and ES. The factor is typed into the text, so a different factor means editing the whole row.
  t.shop2xMultiplier = {"2X MULTIPLIER",    "МНОЖИТЕЛЬ X2",     "MULTIPLICATEUR X2", "2X-MULTIPLIKATOR",
                        "MULTIPLICADOR X2", "MULTIPLICADOR 2X", "مضاعف ×2",          "2倍マルチプライヤー",
                        "2배 배수",         "2倍得分",          "NHÂN ĐÔI ĐIỂM"};
  // The reference spelling for the name used in playUseHoverbike and shopDetailHeadstart. In
  // Arabic it is two words with the article, and both of those texts use it in that form.
  t.shopHoverbike = {"HOVERBIKE",       "ХОВЕРБАЙК",    "HOVERBIKE",  "HOVERBIKE", "HOVERBIKE", "HOVERBIKE",
                     "الدراجة الطائرة", "ホバーバイク", "호버바이크", "悬浮摩托",  "XE BAY"};
  t.shopDetailUpgrades = {
      "Increase time to use", "Дольше действует:",  "Durée prolongée :",    "Längere Dauer:",
      "Más tiempo de uso:",   "Mais tempo de uso:", "زيادة مدة الاستخدام:", "効果時間アップ:",
      "사용 시간 증가:",      "延长使用时间:",      "Tăng thời gian dùng"};
  // States a rule of the game: a collision while on the board does not end the run. If that
  // behaviour changes, this promise has to change in each language.
  t.shopDetailHoverboard = {"If you hit an object while riding a hoverboard, your run won't end.",
                            "Если врежешься во что-то на ховерборде, забег не закончится.",
                            "Si tu heurtes un obstacle en hoverboard, ta course ne s'arrête pas.",
                            "Wenn du auf dem Hoverboard gegen etwas prallst, endet dein Lauf nicht.",
                            "Si chocas con algo mientras vas en hoverboard, tu carrera no termina.",
                            "Se bater em algo enquanto anda de hoverboard, sua corrida não termina.",
                            "إذا اصطدمت بشيء وأنت على لوح التزلج فلن تنتهي جولتك.",
                            "ホバーボードに乗っている間は、ぶつかってもランが終わりません。",
                            "호버보드를 타는 동안에는 부딪혀도 달리기가 끝나지 않습니다.",
                            "乘坐悬浮滑板时撞到障碍物，奔跑也不会结束。",
                            "Nếu va phải vật cản khi đang đi ván bay, lượt chạy của bạn không kết thúc."};
  // Names coins, keys and hoverboards as examples and ends with "and more", so other prizes can be
  // added without touching the text. Removing one of the three named kinds would make it untrue.
  t.shopDetailChestbox = {
      "It is a mystery gift box, with ramdom prizes inside, such as, coins, keys, hoverboards and more.",
      "Это таинственный подарок со случайными призами: монетами, ключами, ховербордами и не только.",
      "C'est une boîte cadeau mystère avec des prix au hasard : pièces, clés, hoverboards et plus encore.",
      "Eine geheimnisvolle Geschenkbox mit zufälligen Preisen wie Münzen, Schlüsseln, Hoverboards und mehr.",
      "Es una caja de regalo misteriosa con premios al azar: monedas, llaves, hoverboards y más.",
      "É uma caixa de presente misteriosa com prêmios aleatórios: moedas, chaves, hoverboards e mais.",
      "صندوق هدايا غامض بداخله جوائز عشوائية مثل العملات والمفاتيح وألواح التزلج وغيرها.",
      "コイン、カギ、ホバーボードなどがランダムに入ったミステリーギフトボックスです。",
      "코인, 열쇠, 호버보드 등 무작위 상품이 들어 있는 미스터리 선물 상자입니다.",
      "神秘礼盒，内含金币、钥匙、悬浮滑板等随机奖品。",
      "Hộp quà bí ẩn với phần thưởng ngẫu nhiên như xu, chìa khóa, ván bay và nhiều hơn nữa."};
  // Explains the headstart through the hoverbike, so it depends on that item's name. It is also
  // copied into otherInfoItemBonus, where the same sentence describes the item as a prize; it has
  // to be assigned before that copy.
  t.shopDetailHeadstart = {"Lets you use HOVERBIKE at any time.",
                           "Позволяет в любой момент взять ХОВЕРБАЙК.",
                           "Permet d'utiliser la HOVERBIKE à tout moment.",
                           "Damit kannst du jederzeit das HOVERBIKE nutzen.",
                           "Te deja usar la HOVERBIKE en cualquier momento.",
                           "Permite usar a HOVERBIKE a qualquer momento.",
                           "يتيح لك استخدام الدراجة الطائرة في أي وقت.",
                           "いつでもホバーバイクを使えます。",
                           "언제든지 호버바이크를 사용할 수 있습니다.",
                           "随时可以使用悬浮摩托。",
                           "Cho phép dùng XE BAY bất cứ lúc nào."};
  // Used for the shop only: otherInfoItemBonus has its own, shorter wording for the same item, so
  // a new effect must be described in both places.
  t.shopDetailScoreBooster = {"Boost your score while running.",
                              "Увеличивает очки во время бега.",
                              "Augmente ton score pendant la course.",
                              "Steigert deine Punkte beim Laufen.",
                              "Aumenta tu puntuación mientras corres.",
                              "Aumenta sua pontuação enquanto corre.",
                              "يعزز نقاطك أثناء الجري.",
                              "走っている間のスコアをアップします。",
                              "달리는 동안 점수를 높여 줍니다.",
                              "奔跑时提升你的得分。",
                              "Tăng điểm của bạn khi đang chạy."};

  // An announcement, shorter in most scripts than a full sentence; RU, FR, ES and PT use their
  // word for "record" here.
  t.otherNewHighScore = {"NEW HIGH SCORE", "НОВЫЙ РЕКОРД", "NOUVEAU RECORD",     "NEUER HIGHSCORE",
                         "NUEVO RÉCORD",   "NOVO RECORDE", "نتيجة قياسية جديدة", "ハイスコア更新",
                         "최고 점수 경신", "新纪录",       "KỶ LỤC MỚI"};
  // The polite form of address in RU and FR, as in menuTapToPlay and otherTapOpen, so these
  // prompts share one tone.
  t.otherTapContinue = {"Tap to continue",
                        "Нажмите, чтобы продолжить",
                        "Touchez pour continuer",
                        "Tippen zum Fortfahren",
                        "Toca para continuar",
                        "Toque para continuar",
                        "انقر للمتابعة",
                        "タップして続ける",
                        "탭하여 계속",
                        "点击继续",
                        "Chạm để tiếp tục"};
  // The verb is the one from otherTapContinue, with the purpose changed to opening. The
  // exclamation mark is typed in, with a space before it in FR and an opening mark in ES.
  t.otherTapOpen = {"Tap to open!",
                    "Нажмите, чтобы открыть!",
                    "Touchez pour ouvrir !",
                    "Tippen zum Öffnen!",
                    "¡Toca para abrir!",
                    "Toque para abrir!",
                    "انقر للفتح!",
                    "タップして開ける!",
                    "탭하여 열기!",
                    "点击打开!",
                    "Chạm để mở!"};
  // The online race's dialogs.
  t.onlineRooms = {"ROOMS", "КОМНАТЫ", "SALONS", "RÄUME", "SALAS", "SALAS",
                   "الغرف", "ルーム",  "방",     "房间",  "PHÒNG"};
  // A result order among players; topTopMultiplayer is the heading for the multiplayer board and
  // has other words.
  t.onlineRanking = {"RANKING", "РЕЙТИНГ",    "CLASSEMENT", "RANGLISTE", "CLASIFICACIÓN", "CLASSIFICAÇÃO",
                     "الترتيب", "ランキング", "순위",       "排行榜",    "XẾP HẠNG"};
  t.onlineCreate = {"CREATE", "СОЗДАТЬ", "CRÉER",  "ERSTELLEN", "CREAR", "CRIAR",
                    "إنشاء",  "作成",    "만들기", "创建",      "TẠO"};
  // RU and PT shorten this to the feminine adjective "random", which agrees with their words for
  // room, "комната" and "sala". If the word for room in onlineRooms changes gender, these have to
  // follow.
  t.onlineJoinRandom = {"JOIN RANDOM", "СЛУЧАЙНАЯ", "AU HASARD",     "ZUFÄLLIG",
                        "AL AZAR",     "ALEATÓRIA", "انضمام عشوائي", "ランダム参加",
                        "무작위 참가", "随机加入",  "VÀO NGẪU NHIÊN"};
  t.onlineStart = {"START", "СТАРТ",    "DÉPART", "START", "EMPEZAR", "INICIAR",
                   "ابدأ",  "スタート", "시작",   "开始",  "BẮT ĐẦU"};
  // Removes another player from the room, so the verbs mean "expel", not "leave"; JP uses a
  // causative form for the same reason.
  t.onlineKick = {"KICK", "ВЫГНАТЬ",    "EXCLURE", "ENTFERNEN", "EXPULSAR", "EXPULSAR",
                  "طرد",  "退出させる", "강퇴",    "踢出",      "ĐUỔI"};
  // Singular, for the one opponent, where menuCompititor uses the plural for the setting.
  t.onlineCompetitor = {"COMPETITOR", "СОПЕРНИК", "ADVERSAIRE", "GEGNER", "RIVAL",  "RIVAL",
                        "المنافس",    "対戦相手", "상대",       "对手",   "ĐỐI THỦ"};
  // RU and FR use the polite "your", while DE, ES and CN use the familiar one.
  t.onlinePlayerName = {"Your name", "Ваше имя",     "Votre nom", "Dein Name", "Tu nombre", "Seu nome",
                        "اسمك",      "あなたの名前", "이름",      "你的名字",  "Tên bạn"};
  t.onlineRoomName = {"Room name",         "Название комнаты", "Nom du salon", "Raumname",
                      "Nombre de la sala", "Nome da sala",     "اسم الغرفة",   "ルーム名",
                      "방 이름",           "房间名",           "Tên phòng"};
  // Tells the player both the cause and the way out, as the other online messages do. It covers a
  // name already taken; a name that breaks the rules has its own message in onlineBadName.
  t.onlineNameExists = {"Room name already exists, please enter another name!",
                        "Комната с таким названием уже есть, введите другое!",
                        "Ce nom de salon existe déjà, choisissez-en un autre !",
                        "Diesen Raumnamen gibt es schon, bitte gib einen anderen ein!",
                        "Ese nombre de sala ya existe, ¡escribe otro!",
                        "Esse nome de sala já existe, digite outro!",
                        "اسم الغرفة موجود بالفعل، أدخل اسمًا آخر!",
                        "このルーム名は使われています。別の名前を入力してください!",
                        "이미 있는 방 이름입니다. 다른 이름을 입력하세요!",
                        "房间名已存在，请输入其他名字！",
                        "Tên phòng đã có, hãy nhập tên khác!"};
  // For an empty list of rooms: it advises creating one. onlineUnreachable is the message when
  // there is no connection, where that advice would not help.
  t.onlineNoRoom = {"No room is found at this time, please create a new room!",
                    "Сейчас комнат нет, создайте новую!",
                    "Aucun salon pour le moment, créez-en un nouveau !",
                    "Gerade gibt es keinen Raum, erstelle einen neuen!",
                    "No hay salas ahora mismo, ¡crea una nueva!",
                    "Nenhuma sala no momento, crie uma nova!",
                    "لا توجد غرفة الآن، أنشئ غرفة جديدة!",
                    "今はルームがありません。新しいルームを作ってください!",
                    "지금은 방이 없습니다. 새 방을 만드세요!",
                    "暂时没有房间，请创建新房间！",
                    "Hiện không có phòng, hãy tạo phòng mới!"};
  // The room exists but its race is under way, so the advice is to choose another room rather than
  // to wait or to create one.
  t.onlineRoomStarted = {"The race was started in this room, please choose another room!",
                         "В этой комнате гонка уже началась, выберите другую!",
                         "La course a commencé dans ce salon, choisissez-en un autre !",
                         "In diesem Raum läuft das Rennen schon, wähle einen anderen!",
                         "La carrera ya empezó en esta sala, ¡elige otra!",
                         "A corrida já começou nesta sala, escolha outra!",
                         "بدأ السباق في هذه الغرفة، اختر غرفة أخرى!",
                         "このルームではレースが始まっています。別のルームを選んでください!",
                         "이 방은 이미 경주 중입니다. 다른 방을 고르세요!",
                         "该房间的比赛已开始，请选择其他房间！",
                         "Phòng này đã bắt đầu đua, hãy chọn phòng khác!"};
  // The search itself worked but found nobody, so trying again later is useful advice. It follows
  // onlineSearching, which is shown in the present tense while the search goes on.
  t.onlineNoOpponent = {"No opponent was found, please try again later!",
                        "Соперник не найден, попробуйте позже!",
                        "Aucun adversaire trouvé, réessayez plus tard !",
                        "Kein Gegner gefunden, versuch es später noch einmal!",
                        "No se encontró rival, ¡inténtalo más tarde!",
                        "Nenhum oponente encontrado, tente mais tarde!",
                        "لم يتم العثور على خصم، حاول لاحقًا!",
                        "対戦相手が見つかりません。後でもう一度試してください!",
                        "상대를 찾지 못했습니다. 나중에 다시 시도하세요!",
                        "没有找到对手，请稍后再试！",
                        "Không tìm thấy đối thủ, hãy thử lại sau!"};
  // The only one of these online messages that blames the connection. It gives no advice to pick
  // another room or name, since nothing in the dialog would help.
  t.onlineUnreachable = {"The online race cannot be reached now.",
                         "Онлайн-гонка сейчас недоступна.",
                         "La course en ligne est injoignable pour l'instant.",
                         "Das Online-Rennen ist gerade nicht erreichbar.",
                         "La carrera en línea no está disponible ahora.",
                         "A corrida online não está disponível agora.",
                         "لا يمكن الوصول إلى السباق عبر الإنترنت الآن.",
                         "今はオンラインレースにつながりません。",
                         "지금은 온라인 경주에 연결할 수 없습니다.",
                         "暂时无法连接在线比赛。",
                         "Hiện không kết nối được đua trực tuyến."};
  // Without dots: the loading text adds them.
  t.onlineSearching = {"Looking for an opponent",
                       "Ищем соперника",
                       "Recherche d'un adversaire",
                       "Suche nach einem Gegner",
                       "Buscando rival",
                       "Procurando oponente",
                       "جار البحث عن خصم",
                       "対戦相手を探しています",
                       "상대를 찾는 중",
                       "正在寻找对手",
                       "Đang tìm đối thủ"};
  // The limits 1 and 32 and the forbidden semicolon are typed into each translation, so they have
  // to be kept equal to the check that rejects a name. The quotation marks around the semicolon
  // are escaped because the text itself is a quoted literal.
  t.onlineBadName = {"Names of 1 to 32 letters, without \";\"!",
                     "Имя от 1 до 32 знаков, без \";\"!",
                     "Un nom de 1 à 32 signes, sans \";\" !",
                     "Namen mit 1 bis 32 Zeichen, ohne \";\"!",
                     "Nombres de 1 a 32 letras, sin \";\"!",
                     "Nomes de 1 a 32 letras, sem \";\"!",
                     "أسماء من 1 إلى 32 حرفًا، بدون \";\"!",
                     "名前は1〜32文字、\";\"なしで!",
                     "이름은 1~32자, \";\" 없이!",
                     "名字为1到32个字符，不含\";\"！",
                     "Tên từ 1 đến 32 ký tự, không có \";\"!"};
  // The game's name repeated for each language, so the title can be read by language index like
  // any other row. Round brackets give a count and a value; in braces the two would be taken as a
  // list of entries.
  t.notifiTitle = Texts(languageCount, name);
  // Plain text without color tags or line breaks, so it can be shown outside the game's own text
  // fields. It is matched with notifiTitle by language index.
  t.notifiContent = {"You can be the best! Hurry back and put your skills at test!",
                     "Ты можешь стать лучшим! Возвращайся и проверь свои силы!",
                     "Tu peux être le meilleur ! Reviens vite mettre tes talents à l'épreuve !",
                     "Du kannst der Beste sein! Komm schnell zurück und zeig, was du kannst!",
                     "¡Puedes ser el mejor! ¡Vuelve pronto y pon a prueba tus habilidades!",
                     "Você pode ser o melhor! Volte logo e teste suas habilidades!",
                     "يمكنك أن تكون الأفضل! عد سريعًا واختبر مهاراتك!",
                     "君ならトップになれる!早く戻って腕を試そう!",
                     "당신이 최고가 될 수 있어요! 어서 돌아와 실력을 보여 주세요!",
                     "你可以成为最强！快回来挑战自己吧！",
                     "Bạn có thể là số một! Hãy quay lại và thử tài ngay!"};

  // The first index is the character and the second the language, the other way round from what
  // one might expect of a language table: heroInfoHero[4][2] is the French card of the fifth
  // profile. Using push_back keeps the order of profiles.
  for (const Profile& profile : profiles) t.heroInfoHero.push_back(ProfileCard(profile));
  // The same layout for boards: heroInfoHoverboard[1][3] is the German card of the second board.
  // The list must still be empty here, or the indices would no longer match those of boards.
  for (const Board& board : boards) t.heroInfoHoverboard.push_back(BoardCard(board));
  // Five prizes, each a full row of languages: coins, keys, hoverboard, headstart and score
  // booster. The last three are copies of rows filled above, so this statement has to stay below
  // them; placed earlier it would compile and store empty lists. The position of a prize is its
  // index, shared with otherInfoItemBonus.
  t.otherNameItemBonus = {
      {"COIN PACKAGE", "НАБОР МОНЕТ", "LOT DE PIÈCES", "MÜNZPAKET", "PAQUETE DE MONEDAS", "PACOTE DE MOEDAS",
       "حزمة عملات", "コインパック", "코인 패키지", "金币礼包", "GÓI XU"},
      {"KEY PACKAGE", "НАБОР КЛЮЧЕЙ", "LOT DE CLÉS", "SCHLÜSSELPAKET", "PAQUETE DE LLAVES",
       "PACOTE DE CHAVES", "حزمة مفاتيح", "カギパック", "열쇠 패키지", "钥匙礼包", "GÓI CHÌA KHÓA"},
      t.heroHoverboard,
      t.shopHeadStart,
      t.shopScoreBooster};
  // Descriptions in the same order as otherNameItemBonus, so index 1 explains keys in both; a
  // prize added to one needs an entry at the same place in the other. Only the headstart's text is
  // borrowed, from shopDetailHeadstart. The hoverboard's text tells how to use it, not what it
  // protects from as in shopDetailHoverboard.
  t.otherInfoItemBonus = {
      {"You can use it to shop for items and upgrades.", "На них можно покупать предметы и улучшения.",
       "Pour acheter des objets et des améliorations.", "Damit kaufst du Gegenstände und Verbesserungen.",
       "Úsalas para comprar objetos y mejoras.", "Use para comprar itens e melhorias.",
       "استخدمها لشراء العناصر والترقيات.", "アイテムやアップグレードの購入に使えます。",
       "아이템과 업그레이드를 사는 데 쓸 수 있습니다.", "可用于购买道具和升级。",
       "Dùng để mua vật phẩm và nâng cấp."},
      {"Helps you revive when you crash.", "Помогают продолжить забег после аварии.",
       "Pour repartir après une chute.", "Hilft dir nach einem Sturz weiterzulaufen.",
       "Te ayudan a revivir cuando chocas.", "Ajudam você a reviver quando bate.",
       "تساعدك على النهوض عندما تصطدم.", "クラッシュしたときに復活できます。",
       "부딪혔을 때 부활하게 해 줍니다.", "撞车时帮你复活。", "Giúp bạn hồi sinh khi bị va chạm."},
      {"Double-click to use when you are running.", "Дважды коснись экрана во время бега.",
       "Touche deux fois l'écran en courant.", "Tippe beim Laufen zweimal auf den Bildschirm.",
       "Toca dos veces la pantalla mientras corres.", "Toque duas vezes na tela enquanto corre.",
       "انقر مرتين أثناء الجري لاستخدامه.", "走っている間にダブルタップで使えます。",
       "달리는 중에 두 번 탭하면 사용합니다.", "奔跑时双击屏幕即可使用。",
       "Chạm hai lần khi đang chạy để dùng."},
      t.shopDetailHeadstart,
      {"Boost your score on the go.", "Больше очков прямо на бегу.", "Augmente ton score en pleine course.",
       "Mehr Punkte direkt beim Laufen.", "Aumenta tu puntuación sobre la marcha.",
       "Aumente sua pontuação na corrida.", "عزز نقاطك أثناء الحركة.", "走りながらスコアをアップ。",
       "달리면서 점수를 높이세요.", "边跑边提升得分。", "Tăng điểm ngay khi đang chạy."}};
  return t;
}
