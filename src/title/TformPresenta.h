#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/MediaPlayer.h"
#include "platform/forms/PushButton.h"
#include "platform/forms/Timer.h"

#include <memory>
#include <string>

// The full-screen title: music, a headline that grows for ten ticks, then the
// credits; a click or a typed character hands over to the simulation window.
class TformPresenta : public forms::Form {
public:
    static constexpr const char* musicFile = "MUSICA.mid";
    static constexpr int tickInterval = 100;
    static constexpr int lastTick = 90;   // contatempo after which the animation ends

    TformPresenta();
    ~TformPresenta() override;

    int contatempo() const { return contatempo_; }
    forms::Timer* TimerM = nullptr;
    forms::PushButton* Button1 = nullptr;
    forms::MediaPlayer* media() const { return media_.get(); }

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

private:
    void drawText(const std::string& text, forms::Point place, int points, const forms::Color& color);
    void handOver();

    std::unique_ptr<forms::MediaPlayer> media_;
    std::unique_ptr<forms::Timer> timer_;
    int contatempo_ = 0;
    bool handedOver_ = false;
};
