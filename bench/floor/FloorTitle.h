#pragma once

#include <QWidget>

// A frameless full-screen teal window that draws nothing else: what any title
// screen costs before it does anything of its own.
class FloorTitle : public QWidget {
    Q_OBJECT
public:
    // Quits lingerMilliseconds after the first paint; with a negative value it
    // stays and reports a click instead.
    explicit FloorTitle(int lingerMilliseconds);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int linger_;
    bool painted_ = false;
};
