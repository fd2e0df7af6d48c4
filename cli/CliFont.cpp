#include "CliFont.h"

#include "CliErrors.h"
#include "FontParser.h"
#include "ResourceStrings.h"
#include "TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace {

const QString kStandardStream = QStringLiteral("-");
const QString kEmptyFile = QStringLiteral("/dev/null");

void CheckReadable(const QString &fileName)
{
    // The options reader takes an unreadable file for an empty one; a file named on the
    // command line must exist, so that a typing error is not silently ignored.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TPixmoraError(ResourceStrings::CannotOpenFile().arg(fileName, file.errorString()));
}

QStringList SourceLines(const QString &source)
{
    if (source == kStandardStream)
        return DecodeTextLines(ReadStandardInput());
    return ReadTextFile(source);
}

} // namespace

TGeneratorInput TCliFont::generatorInput() const
{
    TGeneratorInput input;
    input.FontData = &FontData;
    input.Geometry = Geometry;
    input.ReadFromFile = ReadFromFile;
    input.DstFileDefOnce = DstFileDefOnce;
    input.DstFileHeader = DstFileHeader;
    input.DstFileFooter = DstFileFooter;
    input.DstFileArrayDecl = DstFileArrayDecl;
    input.ShortFileName = ShortFileName;
    return input;
}

std::unique_ptr<TPixmoraOptions> LoadCliOptions(const TCliArguments &args)
{
    if (!args.OptionsFile.isEmpty())
        CheckReadable(args.OptionsFile);
    // Read by the program's own rules; without a file, an empty one gives the defaults.
    return std::make_unique<TPixmoraOptions>(args.OptionsFile.isEmpty() ? kEmptyFile
                                                                        : args.OptionsFile);
}

void ApplyCliSettings(TCliFont &font, const TCliArguments &args, const TPixmoraOptions &options)
{
    font.DstFileDefOnce = args.Guard.value_or(options.DstFileDefOnce());
    font.DstFileHeader = args.HeaderText.value_or(options.DstFileHeader());
    font.DstFileFooter = args.FooterText.value_or(options.DstFileFooter());
    font.DstFileArrayDecl = args.Decl.value_or(options.DstFileArrayDecl());
    font.ShortFileName = args.Name.value_or(
        args.Source == kStandardStream ? QString() : QFileInfo(args.Source).completeBaseName());
    font.DotColor = options.DotColor();
    font.BgColor = options.BgColor();
}

TCliFont LoadCliFont(const TCliArguments &args)
{
    const std::unique_ptr<TPixmoraOptions> loaded = LoadCliOptions(args);
    const TPixmoraOptions &options = *loaded;

    // The source is read before anything is parsed, as Open comes before Show.
    const QStringList lines = SourceLines(args.Source);

    // Geometry flags stand for the edit boxes: given, they switch the header mode off.
    const bool editGeometry = args.Width || args.Height || args.First;
    TParseInput input;
    input.ReadFromFile = args.Header || (!editGeometry && options.ReadFromFile());
    input.Current = {options.XSize(), options.YSize(), options.StartChar(), options.CharCount()};
    input.XSizeText = args.Width.value_or(QString::number(options.XSize()));
    input.YSizeText = args.Height.value_or(QString::number(options.YSize()));
    input.StartCharText = args.First.value_or(QString::number(options.StartChar()));

    // The editor holds the lines joined by CR LF, and Show reads that text.
    TParseResult parsed = ParseFont(lines.join(QStringLiteral("\r\n")), input);
    switch (parsed.Status) {
    case TParseStatus::Ok:
        break;
    case TParseStatus::Message:
        throw TCliMessage(parsed.Message);
    case TParseStatus::ConversionError:
        throw TPixmoraError(parsed.Message);
    }

    TCliFont font;
    font.FontData = std::move(parsed.FontData);
    font.Geometry = parsed.Geometry;
    font.BytesPerColumn = parsed.BytesPerColumn;
    font.ReadFromFile = input.ReadFromFile;
    ApplyCliSettings(font, args, options);
    return font;
}

QByteArray ReadStandardInput()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        throw TCliMessage(QStringLiteral("cannot read standard input: ") + in.errorString());
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        throw TCliMessage(QStringLiteral("cannot read standard input: ") + in.errorString());
    return bytes;
}

void WriteOutput(const QString &fileName, const QByteArray &bytes)
{
    if (fileName.isEmpty() || fileName == kStandardStream) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size() ||
            !out.flush())
            throw TCliMessage(QStringLiteral("cannot write to standard output: ") +
                              out.errorString());
        return;
    }
    // QSaveFile replaces the file only on commit; on any failure the old file stays whole.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw TPixmoraError(ResourceStrings::CannotCreateFile().arg(fileName, file.errorString()));
}
