#pragma once

#include "Charsets.h"
#include "qorOptionSaver.h"

/// A colour: 0x00BBGGRR; a set high byte names a system colour of the desktop.
using TColor = qint32;

/// Every setting of Pixmora, kept in section "Options" of the options file.
class TPixmoraOptions : public TqorOptionSaver
{
    Q_OBJECT
    // The order of these declarations is the order of the keys in the file.
    Q_PROPERTY(int DotSize MEMBER FDotSize)
    Q_PROPERTY(int DotColor MEMBER FDotColor)
    Q_PROPERTY(int BgColor MEMBER FBgColor)
    Q_PROPERTY(int XSize MEMBER FXSize)
    Q_PROPERTY(int YSize MEMBER FYSize)
    Q_PROPERTY(int StartChar MEMBER FStartChar)
    Q_PROPERTY(int CharCount MEMBER FCharCount)
    Q_PROPERTY(bool ReadFromFile MEMBER FReadFromFile)
    Q_PROPERTY(QString DstFileHeader MEMBER FDstFileHeader)
    Q_PROPERTY(QString DstFileFooter MEMBER FDstFileFooter)
    Q_PROPERTY(QString DstFileArrayDecl MEMBER FDstFileArrayDecl)
    Q_PROPERTY(bool DstFileDefOnce MEMBER FDstFileDefOnce)
    // Keys beyond the original twelve follow them, so that older files keep their order.
    Q_PROPERTY(QString Charset MEMBER FCharset)

public:
    /// Sets the defaults, then loads section "Options" of fileName.
    explicit TPixmoraOptions(const QString &fileName, QObject *parent = nullptr);

    int DotSize() const { return FDotSize; }
    void setDotSize(int v) { FDotSize = v; }
    TColor DotColor() const { return FDotColor; }
    void setDotColor(TColor v) { FDotColor = v; }
    TColor BgColor() const { return FBgColor; }
    void setBgColor(TColor v) { FBgColor = v; }
    int XSize() const { return FXSize; }
    void setXSize(int v) { FXSize = v; }
    int YSize() const { return FYSize; }
    void setYSize(int v) { FYSize = v; }
    int StartChar() const { return FStartChar; }
    void setStartChar(int v) { FStartChar = v; }
    int CharCount() const { return FCharCount; }
    void setCharCount(int v) { FCharCount = v; }
    bool ReadFromFile() const { return FReadFromFile; }
    void setReadFromFile(bool v) { FReadFromFile = v; }
    QString DstFileHeader() const { return FDstFileHeader; }
    void setDstFileHeader(const QString &v) { FDstFileHeader = v; }
    QString DstFileFooter() const { return FDstFileFooter; }
    void setDstFileFooter(const QString &v) { FDstFileFooter = v; }
    QString DstFileArrayDecl() const { return FDstFileArrayDecl; }
    void setDstFileArrayDecl(const QString &v) { FDstFileArrayDecl = v; }
    bool DstFileDefOnce() const { return FDstFileDefOnce; }
    void setDstFileDefOnce(bool v) { FDstFileDefOnce = v; }
    /// The character set that names the characters of codes in the list and the preview;
    /// Unicode for a name that no set has.
    TCharset Charset() const { return CharsetByName(FCharset).value_or(TCharset::Unicode); }
    void setCharset(TCharset v) { FCharset = CharsetKey(v); }

private:
    int FDotSize = 1;
    TColor FDotColor = 255;
    TColor FBgColor = 65280;
    int FXSize = 5;
    int FYSize = 7;
    int FStartChar = 0;
    int FCharCount = 255;
    bool FReadFromFile = false;
    QString FDstFileHeader;
    QString FDstFileFooter;
    QString FDstFileArrayDecl;
    bool FDstFileDefOnce = true;
    QString FCharset = CharsetKey(TCharset::Unicode);
};

/// The program's one options object, owned by the main window.
extern TPixmoraOptions *AppOptions;
