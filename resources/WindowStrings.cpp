/*
 * Supplies the wording of the windows and dialogs, one function per text, so callers hold no
 * literals of their own. Most functions pass a literal through the local tr() at the moment of the
 * call; a few return a fixed string that skips translation. Texts with %1, %2 and so on are
 * templates that the caller completes with arg(), and some are fragments meant to be put inside or
 * after another text. Where "|" appears it is a separator that the receiving code splits on, so a
 * reworded or translated text has to keep the same number of bars.
 */
#include "WindowStrings.h"

#include <QCoreApplication>

namespace {
// Looks the literal up in one fixed context. When no installed translator has an entry, Qt returns
// the literal itself, read as UTF-8, which is why the Russian wording shows by default. The
// literal is also the lookup key: changing even one space in it detaches existing translations,
// and so does changing the context name.
QString tr(const char *text)
{
    return QCoreApplication::translate("Pixmora", text);
}
} // namespace

namespace ResourceStrings {

// Returned without tr(), so the title is the same in every language.
QString ApplicationTitle()
{
    return QStringLiteral("Pixmora");
}
QString NoFileName()
{
    return QStringLiteral("Untitled");
}

QString WriteBackStale()
{
    return tr("Текст шрифта изменён после показа. Нажмите «Показать», затем запишите шрифт");
}

// Splits at the bars into caption, patterns, caption, patterns. The commas inside a caption are
// only for reading; the patterns themselves are separated by semicolons. Qt's own file dialogs
// expect ";;" between filters, so this form has to be converted before it reaches them.
QString OpenFilter()
{
    return tr("Файлы C (*.h, *.c, *.cpp)|*.h;*.c;*.cpp|Текстовые файлы (*.txt)|*.txt");
}
QString SaveFilter()
{
    return tr("Заголовочные файлы C (*.h)|*.h");
}

// The spaces at both ends are part of the text and of its translation key.
QString FontParamsCaption()
{
    return tr(" Параметры шрифта: ");
}
QString XSizeLabel()
{
    return tr("Ширина:");
}
QString YSizeLabel()
{
    return tr("Высота:");
}
QString StartCharLabel()
{
    return tr("Начальный:");
}
QString CharCountLabel()
{
    return tr("Количество:");
}
QString ReadFromFileCaption()
{
    return tr("Читать из файла");
}
QString FormatLabel()
{
    return tr("Формат:");
}
QString ClassicLayoutCaption()
{
    return tr("Классический");
}
QString AutoLayoutCaption()
{
    return tr("Определить автоматически");
}
QString GlyphWidthLabel()
{
    return tr("Ширина символа:");
}
QString LayoutShown()
{
    return tr("Прочитан массив «%1» в формате %2");
}

// The braces fill Caption first and Hint second, and each is translated under its own key. Here
// the tool tip is "Открыть..." and the status bar text is what follows the bar.
TCommandText OpenSrcText()
{
    return {tr("Открыть"), tr("Открыть...|Открыть существующий файл шрифта")};
}
TCommandText SaveAsText()
{
    return {tr("Сохранить"), tr("Сохранить...|Сохранить новый файл шрифта")};
}
TCommandText ShowFontText()
{
    return {tr("Показать"), tr("Показать символы|Показать символы шрифта")};
}
TCommandText GenerateText()
{
    return {tr("Сгенерировать"), tr("Сгенерировать исходник|Сгенерировать исходник шрифта")};
}
TCommandText SettingsText()
{
    return {tr("Настройки"), tr("Настройки...|Показать настройки")};
}
TCommandText InsCharText()
{
    return {tr("Вставка"), tr("Вставка символа|Вставка пустого символа перед текущим")};
}
TCommandText DelCharText()
{
    return {tr("Удаление"), tr("Удаление символа|Удаление текущего символа")};
}
TCommandText MoveUpText()
{
    return {tr("Переставить вверх"), tr("Переставить вверх|Переставить текущий символ вверх")};
}
TCommandText MoveDownText()
{
    return {tr("Переставить вниз"), tr("Переставить вниз|Переставить текущий символ вниз")};
}
TCommandText CopyText()
{
    return {tr("Копировать"), tr("Копировать|Скопировать текущий символ в память")};
}
TCommandText PasteText()
{
    return {tr("Вставить"), tr("Вставить|Вставить скопированный в память символ в текущий символ")};
}
TCommandText HelpText()
{
    return {tr("Справка"), tr("Справка...|Показать справку")};
}
QString HelpCaption()
{
    return tr("Pixmora — справка");
}
QString HelpMissing()
{
    return tr("Справка не найдена: нет файла %1.");
}
QString CloseCaption()
{
    return tr("Закрыть");
}
TCommandText AboutText()
{
    return {tr("О программе"), tr("О программе...|Показать информацию о программе")};
}
// Leaves the program, unlike CloseCaption, which labels a button that closes a window.
TCommandText CloseText()
{
    return {tr("Выход"), tr("Выход|Выход из программы")};
}
// The shortcuts in this and the other hints are plain words. Nothing here binds them to real keys,
// so reassigning a key means editing the hint too.
TCommandText UndoText()
{
    return {tr("Отменить"), tr("Отменить|Отменить последнее изменение шрифта (Ctrl+Z)")};
}
TCommandText RedoText()
{
    return {tr("Повторить"),
            tr("Повторить|Повторить отменённое изменение шрифта (Ctrl+Shift+Z, Ctrl+Y)")};
}
TCommandText ProbeText()
{
    return {tr("Определить формат"),
            tr("Определить формат...|Найти раскладку, размеры и первый код массива, в котором "
               "стоит курсор (F6)")};
}
// The argument is used directly as a row number, so it must be 0 to 9. For example, 6 selects the
// clockwise rotation and 9 selects clearing.
TCommandText TransformText(int transform)
{
    // Row order is the contract with TGlyphTransform: a row inserted or moved here without the
    // same change there gives commands the wrong names.
    static const char *const texts[][2] = {
        {"Сдвиг влево", "Сдвиг влево|Сдвинуть текущий символ на точку влево (Ctrl+Влево)"},
        {"Сдвиг вправо", "Сдвиг вправо|Сдвинуть текущий символ на точку вправо (Ctrl+Вправо)"},
        {"Сдвиг вверх", "Сдвиг вверх|Сдвинуть текущий символ на точку вверх (Ctrl+Вверх)"},
        {"Сдвиг вниз", "Сдвиг вниз|Сдвинуть текущий символ на точку вниз (Ctrl+Вниз)"},
        {"Отразить по горизонтали",
         "Отразить по горизонтали|Отразить текущий символ слева направо (Ctrl+H)"},
        {"Отразить по вертикали",
         "Отразить по вертикали|Отразить текущий символ сверху вниз (Ctrl+J)"},
        {"Повернуть по часовой стрелке",
         "Повернуть по часовой стрелке|Повернуть квадратный символ по часовой стрелке (Ctrl+R)"},
        {"Повернуть против часовой стрелки",
         "Повернуть против часовой стрелки|Повернуть квадратный символ против часовой стрелки "
         "(Ctrl+L)"},
        {"Инвертировать", "Инвертировать|Инвертировать точки текущего символа (Ctrl+I)"},
        {"Очистить", "Очистить|Очистить текущий символ (Ctrl+Delete)"},
    };
    // The table is static and holds raw literals. Translating here, on each call, lets a
    // translator installed later take effect; translated strings stored in the table would keep
    // the language of the first call.
    return {tr(texts[transform][0]), tr(texts[transform][1])};
}
// Only the sign of direction counts, so 3 gives the same text as 1, and 0 falls through to the
// text for restoring the normal size.
TCommandText ZoomText(int direction)
{
    if (direction > 0)
        return {tr("Крупнее"), tr("Крупнее|Увеличить клетки сетки или точки списка (Ctrl+Плюс, "
                                  "Ctrl+колесо мыши)")};
    if (direction < 0)
        return {tr("Мельче"), tr("Мельче|Уменьшить клетки сетки или точки списка (Ctrl+Минус, "
                                 "Ctrl+колесо мыши)")};
    return {tr("Обычный размер"),
            tr("Обычный размер|Вернуть клеткам сетки и точкам списка их размер (Ctrl+0)")};
}
// Has rows for the four shifts and two mirrorings only, so the argument must be 0 to 5. Rotation,
// inversion and clearing, 6 to 9 in TransformText, have no text for the whole font.
TCommandText TransformAllText(int transform)
{
    // These rows must stay in step with the first six of TransformText, since both tables are
    // indexed by the same values.
    static const char *const texts[][2] = {
        {"Сдвиг всех влево",
         "Сдвиг всех символов влево|Сдвинуть все символы шрифта на точку влево (Ctrl+Shift+Влево)"},
        {"Сдвиг всех вправо", "Сдвиг всех символов вправо|Сдвинуть все символы шрифта на точку "
                              "вправо (Ctrl+Shift+Вправо)"},
        {"Сдвиг всех вверх",
         "Сдвиг всех символов вверх|Сдвинуть все символы шрифта на точку вверх (Ctrl+Shift+Вверх)"},
        {"Сдвиг всех вниз",
         "Сдвиг всех символов вниз|Сдвинуть все символы шрифта на точку вниз (Ctrl+Shift+Вниз)"},
        {"Отразить все по горизонтали", "Отразить все по горизонтали|Отразить все символы "
                                        "шрифта слева направо (Ctrl+Shift+H)"},
        {"Отразить все по вертикали", "Отразить все по вертикали|Отразить все символы шрифта "
                                      "сверху вниз (Ctrl+Shift+J)"},
    };
    return {tr(texts[transform][0]), tr(texts[transform][1])};
}
QString AllGlyphsMenu()
{
    return tr("Все символы");
}
QString UndoHint()
{
    return tr("Отменить: %1");
}
QString RedoHint()
{
    return tr("Повторить: %1");
}
// Filled with 5 and 7, it ends in "а этот 5 x 7".
QString NeedsSquareGlyph()
{
    return tr("Повернуть можно только квадратный символ, а этот %1 x %2");
}
QString FontModifiedQuestion()
{
    return tr("Шрифт изменён и не сохранён. Сохранить его?");
}
QString SourceModifiedQuestion()
{
    return tr("Текст в верхнем редакторе изменён и не сохранён. Сохранить его?");
}
QString FontAndSourceModifiedQuestion()
{
    return tr("Шрифт и текст в верхнем редакторе изменены и не сохранены. Сохранить их?");
}
// The text quotes the captions of SaveButton and SaveSourceText, so renaming either one means
// changing this sentence as well.
QString SaveSourceDetail()
{
    return tr("«Сохранить» сохраняет текст верхнего редактора в %1, как «Сохранить исходный "
              "текст».");
}
QString SaveFontDetail()
{
    return tr("«Сохранить» записывает шрифт в текст верхнего редактора (меняются только значения "
              "шрифта) и сохраняет текст в %1, как «Сохранить исходный текст».");
}
// A lower-case fragment that follows "в" in the two details above. Fill in the path first, then
// pass the result as their %1.
QString SaveTargetFile()
{
    return tr("файл %1");
}
QString SaveTargetNew()
{
    return tr("новый файл");
}
QString SaveButton()
{
    return tr("Сохранить");
}
QString DiscardButton()
{
    return tr("Не сохранять");
}
// Give both values in a single arg(path, held) call. With two chained calls, a path such as
// "a%2.h" would have its own %2 replaced by the second value.
QString ReplaceSourceQuestion()
{
    return tr("Файл %1, из которого прочитан шрифт, содержит не только шрифт: %2. Сохранение "
              "заменит весь файл сгенерированным текстом, и это пропадёт.");
}
// Quotes the captions of WriteBackButton and CancelCaption, which must match the buttons the user
// sees.
QString ReplaceSourceDetail()
{
    return tr("«Записать шрифт в исходный текст» меняет в файле только значения шрифта, а всё "
              "остальное сохраняет. «Отмена» оставляет файл как есть.");
}
QString ReplaceFileButton()
{
    return tr("Заменить файл");
}
QString WriteBackButton()
{
    return tr("Записать шрифт в исходный текст");
}
// This and the next three are lower-case fragments for the list after the colon in
// ReplaceSourceQuestion, as in "содержит не только шрифт: макросы FOO".
QString HeldDeclarations()
{
    return tr("объявления %1");
}
QString HeldMacros()
{
    return tr("макросы %1");
}
QString HeldCode()
{
    return tr("код «%1»");
}
QString HeldUnreadText()
{
    return tr("то, что программа не смогла прочитать");
}
QString NothingToSave()
{
    return tr("Нижний редактор пуст: сохранять нечего");
}
QString OutdatedTextQuestion()
{
    return tr("Текст в нижнем редакторе создан из прежнего состояния шрифта или для другого "
              "файла. Всё равно сохранить его?");
}
QString PreviewPlaceholder()
{
    return tr("Образец текста");
}
TCommandText WriteBackText()
{
    return {tr("Записать в текст"),
            tr("Записать шрифт в исходный текст|Записать шрифт в исходный текст: меняются только "
               "значения изменённых байтов")};
}
TCommandText SaveSourceText()
{
    return {tr("Сохранить исходный текст"),
            tr("Сохранить исходный текст (Ctrl+S)|Сохранить исходный текст в его файл, в его "
               "кодировке и с его переводами строк")};
}
// The source wording is English here, but it still goes through the lookup and can be translated.
QString OutOfMemory()
{
    return tr("Out of memory");
}
QString CommandLineUsage()
{
    return tr("Usage: %1 [FILE]");
}

QString GenOptionsCaption()
{
    return tr("Параметры генерации исходного кода");
}
QString HeaderPlaceholder()
{
    return tr("// Шрифт 5x7 для дисплея");
}
QString FooterPlaceholder()
{
    return tr("};");
}
// %s and %d are C format markers shown literally as sample input. arg() does not recognise them,
// so they are not places to fill. The brace opened here is the one that FooterPlaceholder closes.
QString ArrayDeclPlaceholder()
{
    return tr("const unsigned char %s[%d] = {");
}
QString NoDeclarationWarning()
{
    return tr("Нет заголовка массива: такой исходный код не скомпилируется.");
}
QString UnclosedBraceWarning()
{
    return tr("Скобку «{» заголовка массива не закрывает нижний колонтитул: добавьте «};».");
}
QString HeaderGroupCaption()
{
    return tr(" Верхний колонтитул: ");
}
QString FooterGroupCaption()
{
    return tr(" Нижний колонтитул: ");
}
QString ArrayDeclLabel()
{
    return tr("Заголовок массива:");
}
QString DefOnceCaption()
{
    return tr("Включить дефайн однократного включения файла при компиляции");
}

QString SettingsCaption()
{
    return tr("Настройки");
}
QString DotSizeLabel()
{
    return tr("Размер точки:");
}
QString ColorsGroupCaption()
{
    return tr(" Цвет изображения ");
}
QString CharsetLabel()
{
    return tr("Кодировка символов:");
}
QString DotColorLabel()
{
    return tr("Точка:");
}
QString BgColorLabel()
{
    return tr("Фон:");
}

QString OkCaption()
{
    return tr("ОК");
}
QString CancelCaption()
{
    return tr("Отмена");
}

QString AboutCaption()
{
    return tr("О программе %1");
}
QString VersionText()
{
    return tr("Версия 1.0, 2018, лицензия GPL-3.0-or-later");
}
QString MakerName()
{
    return tr("Команда Pixmora");
}
QString MakerEmail()
{
    return QStringLiteral("support@pixmora.org");
}
QString MakerWeb()
{
    return QStringLiteral("https://pixmora.org/");
}
QString EmailCaption()
{
    return tr("Email:");
}
QString RightsText()
{
    return QString();
}
QString InternetCaption()
{
    return tr("Internet:");
}
// A URI scheme, which must not be translated, or the link would stop opening a mail program.
QString MailtoPrefix()
{
    return QStringLiteral("mailto:");
}
// The trailing space here and the leading one in MemorySuffix set off the number between them:
// "Всего физической памяти: 8192 МБ".
QString TotalMemoryPrefix()
{
    return tr("Всего физической памяти: ");
}
QString AvailableMemoryPrefix()
{
    return tr("Доступно физической памяти: ");
}
QString MemorySuffix()
{
    return tr(" МБ");
}

QString ProbeCaption()
{
    return tr("Определение формата");
}
QString ProbeRunning()
{
    return tr("Идёт поиск раскладки и размеров...");
}
QString ProbeFound()
{
    return tr("Массив %1: лучшие варианты прочтения, лучший первым. Выберите вариант и нажмите "
              "«ОК»: его параметры попадут в поля, и шрифт будет показан.");
}
// The wording for a text whose declaration has no name to put into ProbeFound.
QString ProbeFoundUnnamed()
{
    return tr("Лучшие варианты прочтения, лучший первым. Выберите вариант и нажмите «ОК»: его "
              "параметры попадут в поля, и шрифт будет показан.");
}
QString ProbeNothing()
{
    return tr("Ни одна раскладка не читает этот текст как шрифт");
}
// Eight titles in column order. A translation with a bar more or less would shift the titles
// against the data beneath them.
QString ProbeColumns()
{
    return tr("Раскладка|Ширина|Высота|Первый код|Символов|Лишние значения|Оценка|Первые символы");
}
QString ProbeProportional()
{
    return tr("%1, пропорциональный");
}
QString ProbeHeaderMode()
{
    return tr("%1, размеры в начале массива");
}
QString ProbeShown()
{
    return tr("Массив %1 прочитан в раскладке %2");
}
QString ProbeOffer()
{
    return tr("Не тот шрифт? Определить формат (F6)");
}
QString BytesPanel()
{
    return tr("Байтов: %1, лишних: %2");
}
QString TrailingPanel()
{
    return tr("Лишних значений: %1");
}

QString ImportFontCaption()
{
    return tr("Импорт шрифта");
}
QString ImportFontInfo()
{
    return tr("%1: %2, %3, символов в файле: %4");
}
QString ImportSizeLabel()
{
    return tr("Размер, пикселей:");
}
QString ImportRangeLabel()
{
    return tr("Коды:");
}
// The sample mixes decimal and hexadecimal: 32-126 covers 95 codes and 0x410-0x44F covers 64, 159
// in all.
QString ImportRangeHint()
{
    return tr("Коды и диапазоны через запятую, например 32-126,0x410-0x44F");
}
QString ImportCharsetLabel()
{
    return tr("Кодировка:");
}
QString ImportProportionalCaption()
{
    return tr("Пропорциональная ширина символов");
}
QString ImportBaselineLabel()
{
    return tr("Базовая линия, строк над ней:");
}
QString ImportAutoBaselineCaption()
{
    return tr("как в шрифте");
}
QString ImportSummary()
{
    return tr("Ячейка %1 x %2, символов %3");
}
// This and the next two begin with "; " because they are appended to ImportSummary, giving for
// instance "Ячейка 8 x 16, символов 300; показаны первые 256".
QString ImportPreviewLimited()
{
    return tr("; показаны первые %1");
}
QString ImportClipped()
{
    return tr("; обрезано сверху символов: %1");
}
QString ImportFontCodes()
{
    return tr("; в шрифте нет Unicode, коды взяты как есть");
}
QString ImportMissing()
{
    return tr("Нет в шрифте (%1): %2");
}
// Six pairs in one translation key. The first pair repeats the patterns of the four groups after
// it, so a new extension goes into three places: the first pair, its group's caption and its
// group's patterns. Each joined piece but the last must end with a bar, or two neighbouring pairs
// would merge.
QString FontFilesFilter()
{
    return tr("Все шрифты|*.ttf;*.otf;*.ttc;*.otb;*.pcf;*.pcf.gz;*.bdf;*.fon;*.fnt;*.psf;*.psf.gz|"
              "TrueType и OpenType (*.ttf, *.otf, *.ttc, *.otb)|*.ttf;*.otf;*.ttc;*.otb|"
              "Растровые шрифты X11 (*.pcf, *.pcf.gz, *.bdf)|*.pcf;*.pcf.gz;*.bdf|"
              "Шрифты Windows (*.fon, *.fnt)|*.fon;*.fnt|"
              "Шрифты консоли Linux (*.psf, *.psf.gz)|*.psf;*.psf.gz|"
              "Все файлы (*)|*");
}
QString BdfFilter()
{
    return tr("Шрифты BDF (*.bdf)|*.bdf");
}
QString PngFilter()
{
    return tr("Рисунки PNG (*.png)|*.png");
}
TCommandText NewFontText()
{
    return {tr("Новый шрифт"),
            tr("Новый шрифт...|Создать пустой шрифт заданного размера (Ctrl+N)")};
}
TCommandText ImportFontText()
{
    return {tr("Импорт шрифта"),
            tr("Импорт шрифта...|Взять шрифт из файла TrueType, OpenType, PCF, BDF, FON или PSF "
               "(Ctrl+Shift+I)")};
}
TCommandText ExportBdfText()
{
    return {tr("Экспорт в BDF"), tr("Экспорт в BDF...|Записать шрифт в файл BDF (Ctrl+E)")};
}
TCommandText ExportPngText()
{
    return {tr("Экспорт в PNG"),
            tr("Экспорт в PNG...|Записать таблицу всех символов в рисунок PNG (Ctrl+Shift+E)")};
}
QString NewFontCaption()
{
    return tr("Новый шрифт");
}
QString LastCharLabel()
{
    return tr("Последний:");
}
// The 0x is already in the text, so %3 and %4 take bare hexadecimal digits: codes 32 and 126 with
// "20" and "7E" read "Коды 32–126 (0x20–0x7E)".
QString NewFontSummary()
{
    return tr("Коды %1–%2 (0x%3–0x%4), байт: %5");
}
QString ExportedNote()
{
    return tr("Записан файл %1");
}
QString SheetTooLarge()
{
    return tr("Таблица символов слишком велика для рисунка: %1 x %2 точек");
}

} // namespace ResourceStrings
