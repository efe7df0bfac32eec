// The four flows, step by step. Within a line the calls run in the order written; the differences
// between the flows (gate before or after the lifts, lowering before or after unpoint, the 300 ms
// pause, which popups go off at the end) are behaviour, not accident.
#include <chrono>

#include "presentation/tutorial/TutorialController.h"
#include "presentation/tutorial/TutorialSteps.h"

using namespace std::chrono_literals;

// Level index 0: lower an egg, then two merges of three.
engine::Task<> TutorialController::FirstTutorial(TutorialSteps& s) {
    s.Popup(0, true), s.HideInGame(), s.TakeBoard(), s.ShowHint(), s.Backdrop(true), s.SaveArray();

    // Step 1: t is not lowered; it stays lifted with its neighbours.
    s.Step(1);
    s.Target(3, 2), s.Lift(3, 2), s.Lift(3, 1), s.Lift(3, 3), s.NoteLevel(), s.Gate(), s.Point();
    co_await s.WaitForTap();
    s.Unpoint(), s.Popup(0, false);
    co_await s.Settle();

    // Step 2: P[3] stays on until the end.
    s.Step(2);
    s.Popup(3, true), s.Popup(1, true), s.TakeBoard();
    s.Target(1, 1), s.Lift(1, 1), s.Lift(0, 1), s.Lift(2, 1), s.NoteLevel(), s.Gate(), s.Point();
    co_await s.WaitForTap();
    s.Unpoint(), s.Popup(1, false), s.Lower();
    co_await s.Settle();

    // Step 3.
    s.Step(3);
    s.Popup(2, true), s.TakeBoard();
    s.Target(1, 4), s.Lift(1, 4), s.Lift(0, 4), s.Lift(2, 4), s.NoteLevel(), s.Gate(), s.Point();
    co_await s.WaitForTap();
    s.Unpoint(), s.Popup(2, false), s.Lower(), s.Backdrop(false), s.OpenInGame();
    co_await s.Settle();

    // End: for the 3 s the gate still names step 3's square, so taps elsewhere are ignored.
    s.Step(4);
    s.Popup(4, true);
    co_await s.Wait(3000ms);
    s.Popup(3, false), s.Popup(4, false), s.Ungate(), s.Restore(), s.SaveStage(1), s.EndFlow();
}

// Level index 1: four in a column make a rocket, the rocket is fired, then four in a row.
engine::Task<> TutorialController::SecondTutorial(TutorialSteps& s) {
    s.Backdrop(true), s.Popup(0, true), s.HideInGame(), s.TakeBoard();

    // Step 1: gated before the lifts.
    s.Step(1);
    s.SaveArray(), s.Target(3, 1), s.Gate(), s.Lift(3, 1), s.Lift(3, 0), s.Lift(3, 2), s.Lift(3, 3), s.Point(),
        s.NoteLevel();
    co_await s.WaitForTap();
    s.Unpoint(), s.Popup(0, false), s.Lower();
    co_await s.Settle();

    // Step 2: the rocket the first step left at (3, 3).
    s.Step(2);
    s.Popup(1, true), s.TakeBoard();
    s.SaveArray(), s.Target(3, 3), s.Lift(3, 3), s.Gate(), s.Point(), s.Focus();
    co_await s.WaitForCellToEmpty();
    s.Unpoint(), s.Popup(1, false), s.Restore();
    co_await s.Settle();

    // Step 3, then the end without a settle.
    s.Step(3);
    s.Popup(2, true);
    s.SaveArray(), s.Target(1, 4), s.Lift(1, 4), s.Lift(0, 4), s.Lift(2, 4), s.Lift(3, 4), s.Gate(), s.Point(),
        s.NoteLevel();
    co_await s.WaitForTap();
    s.Unpoint(), s.Popup(2, false), s.Lower(), s.HintOff(), s.Backdrop(false), s.Ungate(), s.Unpoint(),
        s.OpenInGame(), s.FirstFlowPopup(0, false), s.Restore(), s.SaveStage(2), s.EndFlow();
}

// Level index 2: an L of five makes a helicopter, which is then sent off.
engine::Task<> TutorialController::ThirdTutorial(TutorialSteps& s) {
    s.Backdrop(true), s.Popup(0, true), s.HideInGame(), s.TakeBoard();

    // Step 1: t is lowered before unpoint.
    s.Step(1);
    s.SaveArray(), s.Target(3, 0), s.Lift(3, 0), s.Lift(1, 0), s.Lift(2, 0), s.Lift(3, 1), s.Lift(3, 2), s.Gate(),
        s.Point(), s.NoteLevel();
    co_await s.WaitForTap();
    s.Lower(), s.Unpoint(), s.Popup(0, false);
    co_await s.Settle();

    // Step 2: the helicopter the first step left at (3, 2); the gate goes through the square manager.
    s.Step(2);
    s.Popup(1, true);
    s.SaveArray(), s.Target(3, 2), s.Lift(3, 2), s.Gate(), s.Point(), s.Focus();
    co_await s.WaitForCellToEmpty();
    s.Unpoint(), s.Popup(1, false), s.UngateThroughSquareManager(), s.OpenInGame(), s.Restore();
    s.SaveStage(3), s.Backdrop(false), s.EndFlow();
}

// Level index 3: five in a row make a TNT, which is then fired (its blast also stops the finger).
engine::Task<> TutorialController::FourthTutorial(TutorialSteps& s) {
    s.Backdrop(true), s.Popup(0, true), s.HideInGame(), s.TakeBoard();

    // Step 1: for the first 300 ms no square is gated, so every square takes taps.
    s.Step(1);
    s.SaveArray(), s.Target(2, 0);
    co_await s.Wait(300ms);
    s.Point(), s.Gate(), s.Lift(2, 0), s.Lift(0, 0), s.Lift(1, 0), s.Lift(3, 0), s.Lift(4, 0), s.NoteLevel();
    co_await s.WaitForTap();
    s.Unpoint(), s.Popup(0, false), s.Lower();
    co_await s.Settle();

    // Step 2: the TNT the first step left at (2, 0).
    s.Step(2);
    s.Popup(1, true), s.TakeBoard();
    s.SaveArray(), s.Target(2, 0), s.Lift(2, 0), s.Gate(), s.Point(), s.Focus();
    co_await s.WaitForCellToEmpty();
    s.Unpoint(), s.Popup(1, false), s.Restore(), s.Popup(2, false), s.HintOff(), s.Ungate(), s.Unpoint(),
        s.OpenInGame(), s.FirstFlowPopup(0, false), s.Restore();
    s.SaveStage(4), s.Backdrop(false), s.EndFlow();
}
