#include "CliFont.h"

#include "CliErrors.h"
#include "FileReader.h"
#include "FileWriter.h"
#include "FontLayout.h"
#include "FontParser.h"
#include "LayoutClassic.h"
#include "ResourceStrings.h"
#include "SourceGenerator.h"
#include "TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>

#include <sys/stat.h>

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

/// True when both names lead to one file, through a link or another path.
bool SameFile(const QString &a, const QString &b)
{
    struct stat first, second;
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The bytes of SOURCE (a file, or "-" for standard input), which must be text; a file stays
// mapped while file lives.
QByteArray SourceBytes(const QString &source, std::optional<TSourceFile> &file)
{
    if (source == kStandardStream) {
        QByteArray bytes = ReadStandardInput();
        CheckIsText(source, bytes);
        return bytes;
    }
    // Mapped: the command holds no work that an end by a file cut short meanwhile could lose.
    file.emplace(source, true);
    CheckIsText(source, file->bytes());
    return file->bytes();
}

} // namespace

QString SourceText(const QString &source)
{
    std::optional<TSourceFile> file;
    return DecodeEditorText(SourceBytes(source, file));
}

void CheckOutputIsNotSource(const TCliArguments &args)
{
    if (args.Force || args.Output.isEmpty() || args.Output == kStandardStream ||
        args.Source == kStandardStream || !SameFile(args.Source, args.Output))
        return;
    throw TCliMessage(QStringLiteral("the output '%1' is the source file itself: writing it would "
                                     "replace the font; give --force to do so all the same")
                          .arg(args.Output));
}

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
    input.LayoutName = FontLayoutOf(Model).name();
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
    std::optional<TSourceFile> file;
    QByteArray bytes = SourceBytes(args.Source, file);

    // Geometry flags stand for the edit boxes: given, they switch the header mode off.
    const bool editGeometry = args.Width || args.Height || args.First;
    // A flag's value stands as the current one too, so that every value, -1 included (which an
    // edit box takes for "keep the current one"), reaches the parser's checks alike.
    TParseInput input =
        ParseInputFor({args.Width.value_or(options.XSize()), args.Height.value_or(options.YSize()),
                       args.First.value_or(options.StartChar()), options.CharCount()},
                      args.Header || (!editGeometry && options.ReadFromFile()));

    if (FindFontLayout(args.Format)->readsDeclarations()) {
        const QString text = DecodeEditorText(bytes);
        // The layouts read the text: the file's pages are let go before its values are read.
        bytes.clear();
        file.reset();
        TFontRequest request;
        request.Text = text;
        request.Layout = args.Format;
        request.Array = args.Array.value_or(QString());
        request.Given = input;
        TFontReading reading = ReadFont(request);
        TCliFont font;
        font.FontData = reading.Font.FontData;
        font.Geometry = reading.Font.Geometry;
        font.BytesPerColumn = reading.Font.BytesPerColumn;
        // Header mode asked for: the geometry line of a classic source made of the font.
        font.ReadFromFile = input.ReadFromFile;
        font.ValueCount = reading.ValueCount;
        font.TrailingCount = TrailingValues(reading.Font);
        font.Skipped = reading.Skipped;
        font.Model = std::move(reading.Font);
        ApplyCliSettings(font, args, options);
        // --name names the font in its layout too: every declaration it writes.
        if (args.Name)
            font.Model.Name = IdentifierName(*args.Name);
        return font;
    }
    // Show reads the editor's text, here read from the bytes themselves where it can be.
    TParseResult parsed = ParseFontFile(bytes, input);
    switch (parsed.Status) {
    case TParseStatus::Ok:
        break;
    case TParseStatus::Message:
        throw TCliMessage(parsed.Message);
    case TParseStatus::ConversionError:
        throw TPixmoraError(parsed.Message);
    }

    TCliFont font;
    font.FontData = parsed.FontData;
    font.Geometry = parsed.Geometry;
    font.BytesPerColumn = parsed.BytesPerColumn;
    font.ReadFromFile = input.ReadFromFile;
    font.Model = ClassicFont(std::move(parsed), input.ReadFromFile);
    ApplyCliSettings(font, args, options);
    // A name made of a file name ("font-6x8") is no C identifier as it stands.
    if (font.Model.Name.isEmpty())
        font.Model.Name = IdentifierName(font.ShortFileName);
    return font;
}

void GiveDeclaration(TCliFont &font)
{
    if (!font.DstFileArrayDecl.isEmpty())
        return;
    font.DstFileArrayDecl = QStringLiteral("const unsigned char %s[%d] = {");
    if (font.DstFileFooter.isEmpty())
        font.DstFileFooter = QStringLiteral("};");
}

QByteArray ReadStandardInput()
{
    QFile in;
    QByteArray bytes;
    if (!in.open(stdin, QIODevice::ReadOnly))
        throw TCliMessage(QStringLiteral("cannot read standard input: ") + in.errorString());
    switch (ReadAtMost(in, kMaxSourceBytes, bytes)) {
    case TReadStatus::Ok:
        return bytes;
    case TReadStatus::TooLarge:
        throw TCliMessage(FileTooLargeMessage(QStringLiteral("-"), kMaxSourceBytes));
    case TReadStatus::Failed:
        break;
    }
    throw TCliMessage(QStringLiteral("cannot read standard input: ") + in.errorString());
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
    QString reason;
    if (!WriteFileAtomically(fileName, bytes, reason))
        throw TPixmoraError(ResourceStrings::CannotCreateFile().arg(fileName, reason));
}
