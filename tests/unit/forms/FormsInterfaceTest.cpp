// The forms interface's own rules, which every backend inherits: the timer's
// interval rules, the creation sequence, the modal run that takes what comes
// after it, and closing; on a backend with no nested event loop.
#include "FakeToolkit.h"

#include "platform/forms/ErrorBox.h"
#include "platform/forms/Geometry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {
class Window : public forms::Form {
public:
    explicit Window(bool visibleAtStart = false) : Form("Finestra"), visibleAtStart_(visibleAtStart) {}
    FakePeer& fake() const { return static_cast<FakePeer&>(peer()); }
    std::vector<std::string> calls;

protected:
    void loadLayout() override { calls.push_back("layout"); }
    void FormCreate() override { calls.push_back("create"); }
    void FormShow() override { calls.push_back("show"); }
    bool visibleInLayout() const override { return visibleAtStart_; }

private:
    bool visibleAtStart_;
};
}  // namespace

TEST(FormsTimer, ZeroStopsTheSameValueKeepsTheCountAnotherRestartsIt)
{
    FakeToolkit toolkit;
    forms::Timer timer(0);
    FakeClock& clock = *toolkit.clocks.back();
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(clock.starts, 0);
    timer.setInterval(200);
    EXPECT_EQ(clock.interval, 200);
    timer.setInterval(200);
    EXPECT_EQ(clock.starts, 1) << "writing the same interval restarted the count";
    timer.setInterval(10);
    EXPECT_EQ(clock.starts, 2);
    int fired = 0;
    timer.onTimer = [&fired] { ++fired; };
    clock.tick();
    EXPECT_EQ(fired, 1);
    timer.setInterval(0);
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(timer.interval(), 0);
}

TEST(FormsTimer, StartsAtItsDefaultInterval)
{
    FakeToolkit toolkit;
    forms::Timer timer;
    EXPECT_EQ(timer.interval(), forms::Timer::defaultInterval);
    EXPECT_TRUE(timer.running());
}

TEST(FormsForm, CreationLoadsRunsTheHandlerAndShowsOnlyWhatTheLayoutMarksVisible)
{
    FakeToolkit toolkit;
    const struct {
        bool visible;
        std::vector<std::string> calls;
    } cases[] = {
        {false, {"layout", "create"}},
        {true, {"layout", "create", "show"}},
    };
    for (const auto& c : cases) {
        Window window(c.visible);
        window.create();
        EXPECT_EQ(window.calls, c.calls);
        EXPECT_EQ(window.visible(), c.visible);
    }
}

TEST(FormsForm, AModalRunReturnsAtOnceAndWhatComesAfterItWaitsForTheResult)
{
    FakeToolkit toolkit;
    Window owner(true), dialog;
    owner.create();
    dialog.create();
    std::vector<int> afterwards;
    dialog.showModal(&owner, [&afterwards](int result) { afterwards.push_back(result); });
    EXPECT_TRUE(dialog.inModalRun());
    EXPECT_TRUE(dialog.visible());
    EXPECT_EQ(dialog.fake().modalOwner, &owner);
    EXPECT_TRUE(afterwards.empty()) << "the rest ran before the run ended";
    dialog.setModalResult(forms::Form::mrNone);   // no result: the run goes on
    EXPECT_TRUE(afterwards.empty());
    dialog.setModalResult(1);
    EXPECT_EQ(afterwards, std::vector<int>{1});
    EXPECT_FALSE(dialog.inModalRun());
    EXPECT_FALSE(dialog.visible());
    dialog.setModalResult(1);   // a result after the run ends nothing again
    EXPECT_EQ(afterwards.size(), 1u);
}

TEST(FormsForm, AWindowOffTheScreenRunsAgainWhileItsLastRunIsStillEnding)
{
    FakeToolkit toolkit;
    Window dialog;
    dialog.create();
    dialog.fake().endLate = true;
    std::vector<int> afterwards;
    dialog.showModal(nullptr, [&afterwards](int result) { afterwards.push_back(result); });
    dialog.setModalResult(1);
    ASSERT_FALSE(dialog.visible());
    dialog.showModal(nullptr, [&afterwards](int result) { afterwards.push_back(10 + result); });
    EXPECT_TRUE(dialog.visible());
    std::exchange(dialog.fake().lateEnds.front(), {})();   // the first run's end arrives
    EXPECT_TRUE(dialog.inModalRun()) << "the first run's end closed the second";
    dialog.setModalResult(2);
    std::exchange(dialog.fake().lateEnds.back(), {})();
    EXPECT_FALSE(dialog.inModalRun());
    EXPECT_EQ(afterwards, (std::vector<int>{1, 12})) << "each run tells the result that ended it";
}

TEST(FormsForm, ClosingInAModalRunEndsTheRunAsCancel)
{
    FakeToolkit toolkit;
    Window dialog;
    dialog.create();
    int result = -1;
    dialog.showModal(nullptr, [&result](int ended) { result = ended; });
    dialog.close();
    EXPECT_EQ(result, forms::Form::mrCancel);
    EXPECT_FALSE(toolkit.app.quitPosted);
}

TEST(FormsForm, AVisibleWindowCannotRunModallyAndStaysAsItWas)
{
    FakeToolkit toolkit;
    Window window(true);
    window.create();
    bool ran = false;
    EXPECT_THROW(window.showModal(nullptr, [&ran](int) { ran = true; }), std::logic_error);
    EXPECT_FALSE(window.inModalRun());
    EXPECT_FALSE(ran);
}

TEST(FormsForm, ClosingTheMainWindowEndsTheProgramAndNoOtherDoes)
{
    FakeToolkit toolkit;
    Window main(true), other(true);
    main.create();
    other.create();
    toolkit.app.setMainForm(&main);
    other.close();
    EXPECT_FALSE(toolkit.app.quitPosted);
    EXPECT_FALSE(other.visible());
    main.close();
    EXPECT_TRUE(toolkit.app.quitPosted);
}

TEST(FormsToolkit, NoBackendIsAFaultNamedInItalianAndTheErrorBoxGoesToTheBackend)
{
    EXPECT_THROW(forms::Toolkit::current(), std::logic_error);
    FakeToolkit toolkit;
    forms::ErrorBox::show("Impossibile aprire il file musicale");
    EXPECT_EQ(toolkit.errors, std::vector<std::string>{"Impossibile aprire il file musicale"});
}

TEST(FormsGeometry, UnionsAndContainment)
{
    using forms::Rect;
    const struct {
        Rect a, b, united;
        bool aContainsB, intersect;
    } cases[] = {
        {{0, 0, 10, 10}, {2, 2, 3, 3}, {0, 0, 10, 10}, true, true},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {0, 0, 15, 10}, false, false},   // touching edges do not meet
        {{5, 5, 2, 2}, {0, 0, 0, 0}, {5, 5, 2, 2}, false, false},         // an empty box adds nothing
        {{0, 0, 0, 0}, {-4, 396, 960, 202}, {-4, 396, 960, 202}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.united(c.b), c.united);
        EXPECT_EQ(c.a.contains(c.b), c.aContainsB);
        EXPECT_EQ(c.a.intersects(c.b), c.intersect);
    }
    EXPECT_EQ(Rect(-4, 396, 960, 202).right(), 956);
    EXPECT_EQ(Rect(-4, 396, 960, 202).bottom(), 598);
}
