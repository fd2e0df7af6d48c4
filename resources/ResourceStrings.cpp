#include "ResourceStrings.h"

#include <QCoreApplication>

namespace {
QString tr(const char *text) { return QCoreApplication::translate("Pixmora", text); }
} // namespace

namespace ResourceStrings {

QString ApplicationTitle() { return QStringLiteral("Pixmora"); }
QString NoFileName() { return QStringLiteral("Untitled"); }
QString OptionsSection() { return QStringLiteral("Options"); }
QString ErrorsSection() { return QStringLiteral("Errors"); }

QString CharArrayError() { return tr("Ошибка массива символов %1"); }
QString CharSizeError() { return tr("Неверный размер символа [%1, %2]"); }
QString CharCountError() { return tr("Ошибка количества символов [%1, %2]"); }
QString InvalidInteger() { return tr("'%1' is not a valid integer value"); }

QString NoFormatArgument() { return tr("No argument for format '%1'"); }
QString InvalidFormat() { return tr("Format '%1' invalid or incompatible with argument"); }
QString DivisionByZero() { return tr("Division by zero"); }
QString UnableToWrite() { return tr("Unable to write to %1"); }
QString CannotOpenFile() { return tr("Cannot open file \"%1\". %2"); }
QString CannotCreateFile() { return tr("Cannot create file \"%1\". %2"); }

QString OpenFilter()
{
    return tr("Файлы C (*.h, *.c, *.cpp)|*.h;*.c;*.cpp|Текстовые файлы (*.txt)|*.txt");
}
QString SaveFilter() { return tr("Заголовочные файлы C (*.h)|*.h"); }

QString AboutCaption() { return tr("О программе %1"); }
QString VersionText() { return tr("Версия 1.0, 2018"); }
QString MakerName() { return tr("Pixmora developers"); }
QString MakerEmail() { return QStringLiteral("pixmora@example.org"); }
QString MakerWeb() { return QStringLiteral("https://pixmora.example.org/"); }
QString EmailCaption() { return tr("Email:"); }
QString RightsText() { return QString(); }
QString InternetCaption() { return tr("Internet:"); }
QString MailtoPrefix() { return QStringLiteral("mailto:"); }
QString TotalMemoryPrefix() { return tr("Всего физической памяти: "); }
QString AvailableMemoryPrefix() { return tr("Доступно физической памяти: "); }
QString MemorySuffix() { return tr(" МБ"); }

} // namespace ResourceStrings
