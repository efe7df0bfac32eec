#pragma once
// The words every tutorial flow is written in: lift, lower, gate, point, note the level, wait for the
// tap, wait for the cell to empty, settle, save the array, focus, restore, the popups and the in-game
// panel. One TutorialSteps serves one run of one flow and holds its target cell, target square, noted
// level and saved square array. Every wait takes the run's token, so a later level build ends the run
// quietly at its next wait.
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "gameplay/board/Square.h"

class FieldBoard;
class TutorialController;

// A cell the flow names holds no square: the level does not fit its flow.
class TutorialCellMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TutorialSteps {
public:
    TutorialSteps(engine::Ref<TutorialController> controller, int flow, engine::CancellationToken token);

    int Flow() const { return _flow; }
    // 0 while the flow opens, then the step the flow is in.
    void Step(int step);

    // _fieldBoard = the board instance.
    void TakeBoard();
    // The target cell and its square t; throws TutorialCellMissing when the cell is empty.
    void Target(int col, int row);
    void Lift(int col, int row);
    void Lower();
    void Gate();
    void Ungate();
    void UngateThroughSquareManager();
    void Point();
    void Unpoint();
    void NoteLevel();
    void SaveArray();
    void Focus();
    void Restore();
    // Switches t's hint pulse off, when t still exists.
    void HintOff();
    void ShowHint();

    void Backdrop(bool on);
    // P[index] of the running flow's own popups, or of the first flow's.
    void Popup(int index, bool on);
    void FirstFlowPopup(int index, bool on);
    void HideInGame();
    void OpenInGame();

    engine::Task<> WaitForTap();
    engine::Task<> WaitForCellToEmpty();
    engine::Task<> Settle();
    engine::Task<> Wait(std::chrono::milliseconds ms);

    // Only a flow's normal end saves its stage (1-4); EndFlow clears the flag.
    void SaveStage(int stage);
    void EndFlow();

private:
    SquareRef SquareAt(int col, int row) const;
    engine::Task<> AwaitPlayer(std::function<bool()> done);
    void SetPopup(int flow, int index, bool on);

    engine::Ref<TutorialController> _controller;
    int _flow;
    engine::CancellationToken _token;
    int _col = 0, _row = 0;
    SquareRef _t;
    int _noted = 0;
    std::shared_ptr<std::vector<SquareRef>> _savedArray;
};
