#pragma once

// Keeping the upper editor's text and the edited font together: what the text holds after a
// Show, whether the font has changes the text does not hold, and writing the font back into
// the text (in place of its values, in its layout's declarations, or as a fresh declaration
// where the text holds no font of this kind), each write one step of the editor's own undo.

#include "SourceMap.h"

#include <QObject>
#include <QString>

class QsciScintilla;
class TFontDocument;
class TSourceDocument;
class TSourceLink;

class TSourceSync : public QObject
{
    Q_OBJECT

public:
    /// editor: the upper editor, whose file source names; link: the link of its values to
    /// the font of document.
    TSourceSync(QsciScintilla *editor, const TSourceDocument *source, const TFontDocument *document,
                TSourceLink *link, QObject *parent = nullptr);

    /// After a Show by the parser of the edit boxes: map of the values read.
    void ShownByParser(TSourceMap map);
    /// After a Show of a font whose layout writes its own declarations, read from declaration.
    void ShownInLayout(const QString &declaration);

    /// True when the document holds changes that the source text does not.
    bool FontDiffersFromText() const;
    /// Writes the font back into the upper editor's text and reads the map again when the
    /// number of glyphs changed. A font that no text holds (a new or imported one) with an
    /// empty or untitled text gets a fresh declaration instead.
    void WriteFontBack();

private:
    /// True when the document's font is in a layout that writes its own declarations.
    bool IsLayoutFont() const;
    /// Write-back of a font of such a layout.
    void WriteLayoutFontBack();
    /// The upper editor's text as a fresh declaration of the font (the whole source of a font
    /// of a layout with declarations of its own), as one step of the editor's own undo.
    void WriteFreshDeclaration();
    /// Reads the map again from the upper editor's text, which must hold the font exactly;
    /// otherwise the text's last undo step is taken back and an error thrown.
    void RelinkSource();
    /// Links the upper editor's values to the font of a layout with its own declarations,
    /// from the text as it is.
    void RelinkLayoutSource();

    QsciScintilla *FEditor;
    const TSourceDocument *FSource;
    const TFontDocument *FDocument;
    TSourceLink *FLink;
    /// For a font of a layout with its own declarations: the declaration it was read from and
    /// the revision that the source text holds.
    QString FLayoutArray;
    quint64 FLayoutTextRevision = 0;
};
