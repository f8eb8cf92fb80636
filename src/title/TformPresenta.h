#pragma once

#include "platform/qt/Form.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <memory>

class MidiSequencer;
class QPainter;
class QPushButton;
namespace qtforms {
class Timer;
}  // namespace qtforms

// The full-screen title: music, a headline that grows for ten ticks, then the
// credits; a click or a typed character hands over to the simulation window.
class TformPresenta : public qtforms::Form {
public:
    static constexpr const char* musicFile = "MUSICA.mid";
    static constexpr int tickInterval = 100;
    static constexpr int lastTick = 90;   // contatempo after which the animation ends

    TformPresenta();
    ~TformPresenta() override;

    int contatempo() const { return contatempo_; }
    qtforms::Timer* TimerM = nullptr;
    QPushButton* Button1 = nullptr;
    MidiSequencer* media() const { return media_.get(); }
    // What the window shows, drawn afresh.
    QImage canvas() const;

    // Character height in pixels of a Times New Roman size in points on this screen.
    static int pixelHeight(int points, int dotsPerInch);

    void TimerMTimer();
    void FormClick();
    void Button1KeyPress();

protected:
    void loadLayout() override;
    void FormCreate() override;
    void FormShow() override;
    bool visibleInLayout() const override { return true; }
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawText(const QString& text, int x, int y, int points, const QColor& color);
    void paintCells(QPainter& painter, const QRect& area) const;
    void handOver();

    std::unique_ptr<MidiSequencer> media_;
    // What has been drawn, in order: a repaint draws it again, so the texts survive
    // a window passing over the title without a screen-sized copy of their own.
    // A cell that covers earlier ones replaces them.
    struct Cell {
        QRect box;
        QString text;
        QFont font;
        QColor color;
        int ascent;
    };
    QList<Cell> cells_;
    int contatempo_ = 0;
    bool handedOver_ = false;
};
