/*
 * Turns fixed source texts into the messages shown to the user, looking each one up through Qt's
 * translation at the moment of the call, so nothing is cached and a change of translator affects
 * the next call. The two section names skip that lookup because they are keys of the options file.
 * Markers such as %1 come back unfilled, and the caller completes them with arg(). Many texts are
 * fragments made to be put inside or after another text, so their lower-case start, punctuation
 * and leading spaces matter.
 */
#include "ResourceStrings.h"

#include <QCoreApplication>

namespace {
// All texts share the one context "Pixmora". The source text is itself the lookup key, so
// rewording it detaches its existing translation; with no match the source comes back, which is
// why the Russian and English texts work without any translator. Qt reads the bytes as UTF-8, so
// the literals must be compiled as UTF-8.
QString tr(const char *text)
{
    return QCoreApplication::translate("Pixmora", text);
}
} // namespace

namespace ResourceStrings {

// Must stay the same in every language: TPixmoraOptions sets it as its section before loading and
// saves under it too. A translated name would make stored settings unfindable after a language
// change, and the defaults would return.
QString OptionsSection()
{
    return QStringLiteral("Options");
}
// Kept untranslated for the same reason. When a key such as DstFileHeader cannot be written,
// SaveOptions stores DstFileHeader with the value 0 in this section.
QString ErrorsSection()
{
    return QStringLiteral("Errors");
}

QString CharArrayError()
{
    return tr("Ошибка массива символов %1");
}
QString CharSizeError()
{
    return tr("Неверный размер символа [%1, %2]");
}
QString CharCountError()
{
    return tr("Ошибка количества символов [%1, %2]");
}
QString InvalidInteger()
{
    return tr("'%1' is not a valid integer value");
}

QString FontDataError()
{
    return tr("данные шрифта повреждены (байт %1)");
}
QString GlyphTooLarge()
{
    return tr("символ %1 не помещается в формат");
}
QString FontTooLarge()
{
    return tr("шрифт слишком велик");
}

QString NoFormatArgument()
{
    return tr("No argument for format '%1'");
}
QString InvalidFormat()
{
    return tr("Format '%1' invalid or incompatible with argument");
}
QString DivisionByZero()
{
    return tr("Division by zero");
}
QString UnableToWrite()
{
    return tr("Unable to write to %1");
}
// Fill both markers in one call, arg(path, reason). In a chain of single calls, a path containing
// "%1" would receive the reason inside the path, and %2 would stay unfilled.
QString CannotOpenFile()
{
    return tr("Cannot open file \"%1\". %2");
}
QString CannotCreateFile()
{
    return tr("Cannot create file \"%1\". %2");
}
// The limit is shown in MiB, so a byte count is divided by 1048576 first: 16777216 bytes is passed
// as 16.
QString FileTooLarge()
{
    return tr("Файл \"%1\" больше %2 МиБ: такой файл не читается");
}
QString NotTextFile()
{
    return tr("Файл \"%1\" не текстовый: %2");
}
// The pronoun refers to the file named earlier in NotTextFile, so this reason reads properly only
// in that sentence; UndecodableReason is built the same way.
QString NulBytesReason()
{
    return tr("в нём есть нулевые байты");
}
QString UndecodableReason()
{
    return tr("его байты не читаются ни в одной из кодировок UTF-8, UTF-16 и Windows-1251");
}
// "U+" is already in the text, so %2 takes only the hexadecimal digits: for the letter я that is
// 044F.
QString UnencodableCharacter()
{
    return tr("Символ «%1» (U+%2) в строке %3 нельзя записать в кодировке файла %4. Файл не "
              "записан");
}

QString WriteBackMismatch()
{
    return tr("Шрифт не соответствует значениям в тексте. Нажмите «Показать» и повторите");
}
QString WriteBackOverlap()
{
    return tr("Значения массива в тексте делят символы друг с другом, их нельзя заменить по "
              "одному");
}
QString WriteBackMixedText()
{
    return tr("Между значениями массива стоят не только запятые и комментарии (строка %1): "
              "шрифт с другим числом символов нельзя записать в этот текст");
}

QString ShowStepText()
{
    return tr("показ шрифта");
}
QString InsertStepText()
{
    return tr("вставка символа");
}
QString DeleteStepText()
{
    return tr("удаление символа");
}
QString MoveUpStepText()
{
    return tr("перестановка вверх");
}
QString MoveDownStepText()
{
    return tr("перестановка вниз");
}
QString PasteStepText()
{
    return tr("вставка скопированного символа");
}
QString PixelStepText()
{
    return tr("изменение точки");
}
QString StrokeStepText()
{
    return tr("рисование");
}
QString WidthStepText()
{
    return tr("изменение ширины символа");
}
QString NewFontStepText()
{
    return tr("новый шрифт");
}
QString ImportStepText()
{
    return tr("импорт шрифта");
}
// The number indexes the table directly, so it must be from 0 to 9; 4 gives "отражение по
// горизонтали". A new transform needs a row at the same position here and in TransformAllStepText.
QString TransformStepText(int transform)
{
    static const char *const texts[] = {
        "сдвиг влево",
        "сдвиг вправо",
        "сдвиг вверх",
        "сдвиг вниз",
        "отражение по горизонтали",
        "отражение по вертикали",
        "поворот по часовой стрелке",
        "поворот против часовой стрелки",
        "инверсия",
        "очистка символа",
    };
    // The table holds source texts and the lookup happens here; a static table of translated texts
    // would keep the language of the first call.
    return tr(texts[transform]);
}
// Takes the same index range as TransformStepText. Whole phrases are stored because the added
// words do not always go at the end: "сдвиг влево" becomes "сдвиг всех символов влево".
QString TransformAllStepText(int transform)
{
    static const char *const texts[] = {
        "сдвиг всех символов влево",
        "сдвиг всех символов вправо",
        "сдвиг всех символов вверх",
        "сдвиг всех символов вниз",
        "отражение всех символов по горизонтали",
        "отражение всех символов по вертикали",
        "поворот всех символов по часовой стрелке",
        "поворот всех символов против часовой стрелки",
        "инверсия всех символов",
        "очистка всех символов",
    };
    return tr(texts[transform]);
}

// A filled reason goes in as %3, for example "Строка 3, столбец 14: деление на ноль".
QString CReadError()
{
    return tr("Строка %1, столбец %2: %3");
}
QString CUnterminatedComment()
{
    return tr("комментарий не закрыт, ожидалось «*/»");
}
QString CUnterminatedString()
{
    return tr("строка не закрыта, ожидалась «\"»");
}
QString CUnterminatedChar()
{
    return tr("символьная константа не закрыта, ожидалась «'»");
}
QString CEmptyChar()
{
    return tr("пустая символьная константа");
}
QString CInvalidNumber()
{
    return tr("«%1» не целое число");
}
QString CNumberTooLarge()
{
    return tr("число «%1» не помещается в 64 бита");
}
// Applies to codes above 255, such as \x100, which is 256.
QString CEscapeOutOfRange()
{
    return tr("код в escape-последовательности больше байта");
}
QString CExpectedValue()
{
    return tr("ожидалось значение");
}
QString CExpectedCommaOrBrace()
{
    return tr("ожидалась «,» или «}»");
}
QString CMissingCloseBrace()
{
    return tr("нет «}» для этой «{»");
}
QString CStrayCloseBrace()
{
    return tr("лишняя «}»");
}
QString CExpected()
{
    return tr("ожидалась «%1»");
}
QString CDivisionByZero()
{
    return tr("деление на ноль");
}
QString CAddressNotInteger()
{
    return tr("ожидалось целое значение, а не адрес");
}
QString CTooDeep()
{
    return tr("слишком глубокая вложенность");
}
QString CStringTooLong()
{
    return tr("строка длиннее объявленного размера %1");
}
// The number sign is part of the text, so the directive is passed bare: "ifdef" gives "нет #endif
// для #ifdef". CStrayDirective and CAfterElse follow the same rule.
QString CUnterminatedIf()
{
    return tr("нет #endif для #%1");
}
QString CStrayDirective()
{
    return tr("#%1 без #if");
}
QString CAfterElse()
{
    return tr("#%1 после #else");
}
QString CExpectedMacroName()
{
    return tr("ожидалось имя макроса");
}
QString CMacroCycle()
{
    return tr("макрос %1 раскрывается сам в себя");
}
QString CDirectiveJunk()
{
    return tr("лишний текст в конце директивы");
}

QString LayoutError()
{
    return tr("Формат %1: %2");
}
QString UnknownLayout()
{
    return tr("Неизвестный формат шрифта «%1»");
}
QString NoSuchArray()
{
    return tr("В тексте нет массива «%1»");
}
QString NoAcceptedArray()
{
    return tr("В тексте нет массива, который читается в формате %1");
}
// The text supplies the final full stop, so the reason must come without one;
// DeclarationReadInstead is a complete sentence that can follow it after a space.
QString DeclarationSkipped()
{
    return tr("Массив «%1» пропущен: %2.");
}
QString DeclarationReadInstead()
{
    return tr("Прочитан массив «%1».");
}
QString LayoutNotAByte()
{
    return tr("строка %1, столбец %2: «%3» не байт");
}
QString LayoutTooFewValues()
{
    return tr("в массиве %1 значений, а нужно не меньше %2");
}
QString LayoutBadSize()
{
    return tr("неверный размер символа [%1, %2]");
}
QString LayoutBadCount()
{
    return tr("неверное количество символов %1");
}
QString LayoutWidthTooLarge()
{
    return tr("ширина символа %1 (%2) больше ширины шрифта %3");
}
QString LayoutInkBeyondWidth()
{
    return tr("у символа %1 есть точки правее его ширины %2, а формат их не хранит");
}
QString LayoutJumpOutside()
{
    return tr("смещение символа %1 указывает за конец данных");
}
QString LayoutCodeTwice()
{
    return tr("код %1 есть у нескольких символов, а формат хранит по одному символу на код");
}
QString LayoutBlockCut()
{
    return tr("блок Unicode с кода %1 обрезан: ему нужно не меньше %2 значений, а в массиве "
              "осталось %3");
}
QString LayoutCodeGaps()
{
    return tr("коды символов идут с пропусками, а формат хранит только коды подряд");
}
// The leading space is needed because this is attached directly to a finished reason: "шрифт
// слишком велик (символ 65)".
QString LayoutAtGlyph()
{
    return tr(" (символ %1)");
}
QString LayoutValueTooLarge()
{
    return tr("%1 = %2, а формат хранит не больше %3");
}
// The first pair is in pixels and the second in tiles of 8 pixels: a cell 20 × 16 does not fit 2 ×
// 2 tiles, as 2 × 8 = 16 is less than 20.
QString LayoutTilesTooSmall()
{
    return tr("символ %1 × %2 точек не помещается в %3 × %4 плитки 8 × 8");
}
QString LayoutNoGlyphs()
{
    return tr("в шрифте нет символов");
}
// Starts with a colon so that it continues LayoutValueTooLarge without a separator: "CharCount =
// 300, а формат хранит не больше 255" and then this advice. The 255 here is the largest value of
// one byte.
QString GeometryLineAdvice()
{
    return tr(": в строке геометрии каждое значение занимает байт. Возьмите диапазон кодов "
              "не больше 255 символов с кодами до 255, или формат без строки геометрии, "
              "например gfx или u8g2");
}
QString GfxNotLinked()
{
    return tr("нет объявления GFXfont, которое называет массив точек и таблицу символов");
}
QString GfxBadGlyph()
{
    return tr("неверное значение в записи символа %1");
}
QString LvglNotLinked()
{
    return tr("нет объявления lv_font_t, которое через lv_font_fmt_txt_dsc_t называет массивы "
              "шрифта");
}
QString LvglDepth()
{
    return tr("шрифт с %1 битами на точку, а читаются только шрифты с 1 битом на точку");
}
QString LvglCompressed()
{
    return tr("точки символов сжаты (bitmap_format = %1), а читаются только несжатые");
}
QString LvglStride()
{
    return tr("строки точек выровнены (stride = %1), а читаются только плотно уложенные");
}
QString LvglBadField()
{
    return tr("неверное или недостающее поле %1 в %2");
}
QString LvglBadCmap()
{
    return tr("таблица кодов %1 указывает за пределы шрифта");
}

QString InvalidCodeRange()
{
    return tr("Неверный список кодов: \"%1\"");
}
QString TooManyCodes()
{
    return tr("Слишком много кодов: не больше %1");
}
QString RepeatedCode()
{
    return tr("Код %1 указан дважды");
}
QString NotAFontFile()
{
    return tr("Файл не удалось прочитать как шрифт: %1");
}
QString FontUnknownFormat()
{
    return tr("формат файла не известен");
}
QString FontDamaged()
{
    return tr("файл повреждён");
}
QString FontTableDamaged()
{
    return tr("таблица шрифта повреждена");
}
QString FontTableMissing()
{
    return tr("в шрифте нет нужной таблицы");
}
QString FontCut()
{
    return tr("файл обрезан: данные кончаются раньше, чем указано в нём");
}
QString FontOutOfMemory()
{
    return tr("не хватает памяти");
}
QString FontGlyphDamaged()
{
    return tr("контур или программа символа повреждены");
}
QString FontNoBitmap()
{
    return tr("в шрифте нет точечного рисунка символа этого размера");
}
QString FontSizeUnsupported()
{
    return tr("шрифт не поддерживает этот размер");
}
QString FontFeatureUnknown()
{
    return tr("шрифт использует возможность, которую библиотека не знает");
}
QString FontUnreadable()
{
    return tr("данные шрифта не читаются");
}
QString FontPackDamaged()
{
    return tr("сжатый файл gzip повреждён или обрезан");
}
QString GlyphNotLoaded()
{
    return tr("символ с кодом %1 не загружается: %2");
}
QString DamagedPsfFile()
{
    return tr("Файл шрифта PSF повреждён");
}
// This limit is shown in bytes, unlike the one in FileTooLarge, so it is passed without division.
QString FontFileTooLarge()
{
    return tr("Файл шрифта слишком велик: больше %1 байт");
}
QString NoSuchFace()
{
    return tr("В файле нет начертания %1: их %2");
}
// The lower bound 1 is written into the text and only the upper one is an argument, so a change of
// the smallest size must be made here and in the translations.
QString InvalidPixelSize()
{
    return tr("Неверный размер: %1 (от 1 до %2 пикселей)");
}
QString SizeNotAvailable()
{
    return tr("Размера %1 в шрифте нет; есть размеры: %2");
}
QString InvalidBaseline()
{
    return tr("Неверное положение базовой линии: %1");
}
QString ImportedFontTooLarge()
{
    return tr("Шрифт слишком велик: ячейка %1 x %2, символов %3");
}
QString NothingToExport()
{
    return tr("В шрифте нет символов для экспорта");
}

} // namespace ResourceStrings
