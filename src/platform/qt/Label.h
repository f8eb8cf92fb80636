#pragma once

#include "platform/forms/Label.h"
#include "platform/qt/ControlWidget.h"
#include "platform/qt/GlyphBlocks.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

namespace qtforms {

// The interface's label, painted by itself.
class Label : public ControlWidget<QWidget, forms::Label> {
public:
    explicit Label(QWidget* parent);

    void setCaption(const std::string& caption) override;
    std::string caption() const override { return captionUtf8_; }
    const QString& captionText() const { return caption_; }
    using QWidget::setFont;
    void setFont(const forms::Font& font) override;
    void setBackground(const forms::Color& color) override;
    void setAlignment(Alignment alignment) override;
    void setAutoSize(bool on) override { autoSize_ = on; }
    std::vector<std::string> lines() const override { return fromQt(shownLines()); }
    QStringList shownLines() const { return laidOut().lines; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The caption broken into the box's lines, each with its left edge: made
    // when the caption, the font or the box's width change, not at every paint.
    struct Lines {
        QStringList lines;
        QList<int> lefts;
        QSize box{-1, -1};
        // The one line as blocks of glyphs, where it can be.
        std::optional<GlyphBlocks::Caption> blocks;
    };
    const Lines& laidOut() const;
    void fitToCaption();
    // Lays the caption out again at the next use, the blocks of glyphs too.
    void forget() const;
    // The caption in blocks of glyphs, or nothing.
    std::optional<GlyphBlocks::Caption> inBlocks() const;

    QString caption_;
    std::string captionUtf8_;
    QColor color_;
    QColor background_;
    Alignment alignment_ = Alignment::Left;
    bool autoSize_ = false;
    mutable Lines laid_;
    // Those of the label's face, ink and ground; looked up again when one changes.
    mutable GlyphBlocks* glyphs_ = nullptr;
};

}  // namespace qtforms
