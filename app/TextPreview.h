#pragma once

// A line of text drawn with the font being edited, glyph after glyph at the list's dot size.

#include <QWidget>

class TFontDocument;

/// Draws its text with the document's font: each character by its code (the glyph with that
/// code, or code minus StartChar in a font without codes), unknown codes as an empty box.
class TTextPreview : public QWidget
{
    Q_OBJECT

public:
    explicit TTextPreview(const TFontDocument *document, QWidget *parent = nullptr);

    /// Sets the text to draw.
    void SetText(const QString &text);
    /// The glyph that draws code, -1 when the font has none.
    int GlyphOf(uint code) const;
    /// The glyph that draws a typed character: its code in the Charset option, -1 for none.
    int GlyphOfCharacter(uint character) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const TFontDocument *FDocument;
    QString FText;
};
