#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRawFont>
#include <QRect>
#include <QRgb>
#include <QSet>
#include <QString>

#include <optional>

class QRegion;

namespace qtforms {

class PixelSurface;

// A readout's caption as the blocks of pixels its glyphs leave on the label's
// ground: each glyph, at each fraction of a pixel it can be placed at, is
// drawn once by the toolkit and kept, so that a caption of the same face is
// then copied into the window instead of being shaped and drawn afresh. Only
// where the toolkit's shaping of the caption is plain (every pair of its
// characters set side by side by their advances, the face's own glyphs, no
// two glyphs touching the same pixel) is a caption made of blocks; any other
// caption is left to the toolkit's text drawing.
class GlyphBlocks {
public:
    // The blocks of one face in one ink on one ground, shared by every label
    // that shows them, for the program's lifetime.
    static GlyphBlocks& of(const QFont& font, QColor ink, QColor ground);

    struct Placed {
        int x;   // where the block's first column lands, from the line's start
        int block;
    };
    struct Caption {
        QList<Placed> blocks;
        int width;   // as the font's metrics measure the caption
    };
    // Draws the blocks of the characters at every place, and shapes their
    // pairs, ahead of the captions that will need them; once.
    void prepare(const QString& characters);
    // The caption on one line, or nothing where it cannot be made of blocks.
    std::optional<Caption> compose(const QString& text);
    // Copies the caption's blocks, the line starting at `left` in a label of
    // the height, into the window's pixels inside the area; the ground there
    // is filled already.
    void paint(PixelSurface& surface, const Caption& caption, int left, int height, const QRegion& area) const;
    // The columns, across a label of the height, where two captions of the same
    // blocks differ, each line starting at its left: one box around them all.
    QRect changedColumns(const Caption& was, int wasLeft, const Caption& now, int nowLeft, int height) const;

    GlyphBlocks(const QFont& font, QColor ink, QColor ground);

private:
    struct Block {
        int left = 0;   // its first column, from the glyph's whole-pixel place
        int width = 0;
        QList<QRgb> pixels;   // rows of `width`, the label's height of them
    };
    int blockFor(quint32 glyph, int sixtyFourths);
    bool plainPair(QChar first, QChar second);
    QImage drawn(quint32 glyph, int sixtyFourths) const;

    QFont font_;
    QRawFont raw_;
    QColor ink_;
    QColor ground_;
    int height_;
    int ascent_;
    int margin_;
    // For each 64th of a pixel, the first one that draws every glyph alike:
    // the toolkit places glyphs at a few fractions of a pixel only.
    int alike_[64];
    QList<Block> blocks_;
    QHash<quint64, int> blockIndex_;
    QSet<quint32> plainPairs_;
    QSet<quint32> tangledPairs_;
    bool prepared_ = false;
};

}  // namespace qtforms
