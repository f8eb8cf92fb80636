/*
 * Draws captions by copying ready-made pixel blocks, one per glyph and sub-pixel position, instead
 * of having the toolkit render the text each time. A set is kept per font, ink and ground.
 * Composing a caption checks that neighbouring characters shape plainly, draws and caches the
 * blocks still lacking, and yields a list of block indices with their columns. Painting and
 * comparing then work from that list alone, so a caption is only good with the instance that
 * composed it. Text that copying can't reproduce gives no caption at all.
 */
#include "platform/qt/GlyphBlocks.h"

#include "platform/qt/PixelSurface.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <limits>
#include <memory>

namespace qtforms {

namespace {
// Positions are kept in 64ths of a pixel, as the toolkit keeps them.
int sixtyFourths(qreal value) { return qRound(value * 64); }

// What the toolkit's layout made of a text. Glyphs and places are filled only when the whole text
// came out as one run, but the advance is filled for any valid line.
struct Shaped {
    QList<quint32> glyphs;
    QList<int> places;   // 64ths
    int advance = 0;     // 64ths
    bool oneRun = false;
};

Shaped shape(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    Shaped result;
    if (!line.isValid()) {
        layout.endLayout();
        return result;
    }
    // Wide enough that the line isn't broken, so the advance covers the whole text.
    line.setLineWidth(1 << 20);
    layout.endLayout();
    const QList<QGlyphRun> runs = line.glyphRuns();
    result.oneRun = runs.size() == 1;
    if (result.oneRun) {
        result.glyphs = runs[0].glyphIndexes();
        for (const QPointF& p : runs[0].positions())
            result.places.append(sixtyFourths(p.x()));
    }
    result.advance = sixtyFourths(line.horizontalAdvance());
    return result;
}
}  // namespace

// The colours are part of the key because blocks hold finished pixels, with the glyph's edges
// already blended from ink into ground. Instances are held through pointers, so a returned
// reference survives the table growing, until the application's clean-up deletes them all.
GlyphBlocks& GlyphBlocks::of(const QFont& font, QColor ink, QColor ground)
{
    // Gone with the application: fonts must not outlive the toolkit's font cache.
    static QHash<QString, std::shared_ptr<GlyphBlocks>>* kept = nullptr;
    if (!kept) {
        kept = new QHash<QString, std::shared_ptr<GlyphBlocks>>;
        qAddPostRoutine([] {
            delete kept;
            kept = nullptr;
        });
    }
    const QString key = font.key() + u'|' + QString::number(ink.rgb()) + u'|' + QString::number(ground.rgb());
    std::shared_ptr<GlyphBlocks>& blocks = (*kept)[key];
    if (!blocks)
        blocks = std::make_shared<GlyphBlocks>(font, ink, ground);
    return *blocks;
}

GlyphBlocks::GlyphBlocks(const QFont& font, QColor ink, QColor ground)
    : font_(font), raw_(QRawFont::fromFont(font)), ink_(ink), ground_(ground)
{
    const QFontMetrics metrics(font);
    // Room above and below the line for any glyph, and to the sides.
    height_ = metrics.height() * 2;
    ascent_ = metrics.ascent();
    margin_ = metrics.height();
    for (int i = 0; i < 64; ++i)
        alike_[i] = i;
    // Finds which of the 64 fractions the toolkit draws alike, using one sample glyph. If
    // fractions 0 to 15 gave the same image, alike_[9] would become 0 and one block would serve
    // all sixteen. Without a sample glyph each fraction stands for itself, which costs more blocks
    // but changes no result.
    const QList<quint32> probe = raw_.glyphIndexesForString(QStringLiteral("0"));
    if (probe.isEmpty() || probe[0] == 0)
        return;
    QList<QImage> seen;
    QList<int> firsts;
    for (int i = 0; i < 64; ++i) {
        const QImage image = drawn(probe[0], i);
        const int found = int(seen.indexOf(image));
        if (found < 0) {
            seen.append(image);
            firsts.append(i);
        } else {
            alike_[i] = firsts[found];
        }
    }
}

QImage GlyphBlocks::drawn(quint32 glyph, int fraction) const
{
    // Drawn alone on the ground by the toolkit, away from the scratch's edges.
    QImage scratch(margin_ * 2 + height_, height_, QImage::Format_RGB32);
    scratch.fill(ground_);
    QPainter painter(&scratch);
    painter.setPen(ink_);
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(0, 0)});
    painter.drawGlyphRun(QPointF(margin_ + fraction / 64.0, ascent_), run);
    painter.end();
    return scratch;
}

// Tells whether two neighbours can be placed by adding up plain advances; a null second character
// asks about the first alone. Both answers are remembered, since shaping is the costly part.
bool GlyphBlocks::plainPair(QChar first, QChar second)
{
    const quint32 key = (quint32(first.unicode()) << 16) | second.unicode();
    if (plainPairs_.contains(key))
        return true;
    if (tangledPairs_.contains(key))
        return false;
    // The toolkit's own shaping of the two, held against the face's plain
    // glyphs and advances: no kerning, no ligature, no other face.
    const QString text = second.isNull() ? QString(first) : QString(first) + second;
    const Shaped shaped = shape(text, font_);
    const QList<quint32> glyphs = raw_.glyphIndexesForString(text);
    // Equal glyph lists also mean equal lengths, which keeps the index into places below in range.
    bool plain = shaped.oneRun && shaped.glyphs == glyphs && !glyphs.contains(0u);
    if (plain) {
        const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs);
        int at = 0;
        for (int i = 0; i < glyphs.size() && plain; ++i) {
            // With advances of 7.25 and 6.5 pixels, the second glyph must stand at 464 and the
            // whole must measure 880 sixty-fourths. One unit off counts as not plain.
            plain = shaped.places[i] == at;
            at += sixtyFourths(advances[i].x());
        }
        plain = plain && shaped.advance == at;
    }
    (plain ? plainPairs_ : tangledPairs_).insert(key);
    return plain;
}

// Returns the index of the block for a glyph at a fraction from 0 to 63, or -1 if its ink may not
// fit the scratch. The failure is cached too, so it isn't drawn again.
int GlyphBlocks::blockFor(quint32 glyph, int fraction)
{
    fraction = alike_[fraction];
    const quint64 key = (quint64(glyph) << 8) | quint64(fraction);
    if (const auto found = blockIndex_.constFind(key); found != blockIndex_.constEnd())
        return *found;
    const QImage scratch = drawn(glyph, fraction);
    // The top byte of an RGB32 pixel carries no colour, so it is forced to opaque on both sides of
    // the comparison.
    const QRgb ground = ground_.rgb() | 0xff000000u;
    int first = scratch.width(), last = -1, top = scratch.height(), bottom = -1;
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x)
            if ((row[x] | 0xff000000u) != ground) {
                first = std::min(first, x);
                last = std::max(last, x);
                top = std::min(top, y);
                bottom = y;
            }
    }
    Block block;
    int index = -1;
    // Ink at the scratch's edge may have been cut off there.
    const bool clear = top > 0 && bottom < scratch.height() - 1;
    if (clear && first > 0 && last < scratch.width() - 1) {
        // A glyph without ink, such as a space, leaves last below first and is stored as a block
        // of width 0: valid, with nothing to copy.
        if (last >= first) {
            // Counted from the pen's whole pixel, so it is negative for a glyph that reaches left
            // of its origin.
            block.left = first - margin_;
            block.width = last - first + 1;
            for (int y = 0; y < scratch.height(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
                for (int x = first; x <= last; ++x)
                    block.pixels.append(row[x] | 0xff000000u);
            }
        }
        index = int(blocks_.size());
        blocks_.append(block);
    }
    blockIndex_.insert(key, index);
    return index;
}

// Fills the caches ahead of use for every pair of the given characters, so ten digits mean 110
// shaping checks. Once it has run with a valid font, later calls do nothing, even with other
// characters.
void GlyphBlocks::prepare(const QString& characters)
{
    if (prepared_ || !raw_.isValid())
        return;
    prepared_ = true;
    for (QChar first : characters) {
        plainPair(first, QChar());
        for (QChar second : characters)
            plainPair(first, second);
    }
    QList<int> places;
    for (int i = 0; i < 64; ++i)
        if (alike_[i] == i)
            places.append(i);
    for (quint32 glyph : raw_.glyphIndexesForString(characters))
        if (glyph != 0)
            for (int place : places)
                blockFor(glyph, place);
}

std::optional<GlyphBlocks::Caption> GlyphBlocks::compose(const QString& text)
{
    if (text.isEmpty() || !raw_.isValid())
        return std::nullopt;
    for (QChar c : text)
        if (c.isSurrogate() || c.unicode() < 0x20 || c.unicode() >= 0x2000)
            return std::nullopt;
    if (text.size() == 1 && !plainPair(text[0], QChar()))
        return std::nullopt;
    // Checking each adjacent pair covers the whole text: "abc" needs "ab" and "bc".
    for (int i = 0; i + 1 < text.size(); ++i)
        if (!plainPair(text[i], text[i + 1]))
            return std::nullopt;
    const QList<quint32> glyphs = raw_.glyphIndexesForString(text);
    const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs);
    Caption caption;
    int at = 0;
    int reached = INT_MIN;
    for (int i = 0; i < glyphs.size(); ++i) {
        // Splits the pen position into whole pixels and a fraction: 150 gives pixel 2 and fraction
        // 22.
        const int whole = at >> 6;
        const int index = blockFor(glyphs[i], at & 63);
        if (index < 0)
            return std::nullopt;
        const Block& block = blocks_[index];
        if (block.width > 0) {
            const int x = whole + block.left;
            // Two glyphs on one pixel blend there: not a copy of either block.
            if (x < reached)
                return std::nullopt;
            // One past the last inked column, so the next block may touch this one but not overlap
            // it.
            reached = x + block.width;
            caption.blocks.append({x, index});
        }
        at += sixtyFourths(advances[i].x());
    }
    // Rounded to the nearest pixel, halves up: 160 sixty-fourths, or 2.5 pixels, become 3.
    caption.width = (at + 32) >> 6;
    return caption;
}

// Copies only the blocks' own columns, cut to the area. The ground between and around them must
// already be on the surface.
void GlyphBlocks::paint(PixelSurface& surface, const Caption& caption, int left, int height,
                        const QRegion& area) const
{
    for (const Placed& placed : caption.blocks) {
        const Block& block = blocks_[placed.block];
        const QRect box(left + placed.x, 0, block.width, std::min(height, height_));
        for (const QRect& r : area) {
            // The source starts at the clipped corner: for a block 6 wide at column 10, a part
            // beginning at column 12, row 3 starts at pixel 3 * 6 + 2 = 20.
            const QRect part = box.intersected(r);
            if (!part.isEmpty())
                surface.copy(part, block.pixels.constData() + (part.top() - box.top()) * block.width
                                       + (part.left() - box.left()),
                             block.width);
        }
    }
}

QRect GlyphBlocks::changedColumns(const Caption& was, int wasLeft, const Caption& now, int nowLeft, int height) const
{
    // A block placed alike in both shows alike; the ground between blocks is the
    // same everywhere. The blocks of a face never share a column.
    const auto placedIn = [](const Caption& caption, int left, const Placed& placed, int placedLeft) {
        for (const Placed& other : caption.blocks)
            if (other.block == placed.block && left + other.x == placedLeft + placed.x)
                return true;
        return false;
    };
    int from = std::numeric_limits<int>::max(), to = std::numeric_limits<int>::min();
    const auto widen = [&](const Caption& in, int left, const Caption& other, int otherLeft) {
        for (const Placed& placed : in.blocks) {
            if (placedIn(other, otherLeft, placed, left))
                continue;
            from = std::min(from, left + placed.x);
            to = std::max(to, left + placed.x + blocks_[placed.block].width);
        }
    };
    // Both directions are needed: blocks that went away leave columns to clear, and new ones bring
    // columns to draw.
    widen(was, wasLeft, now, nowLeft);
    widen(now, nowLeft, was, wasLeft);
    // Nothing widened the range when both captions show alike, and the result is then an empty
    // rectangle.
    return from < to ? QRect(from, 0, to - from, height) : QRect();
}

}  // namespace qtforms
