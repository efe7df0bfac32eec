#include "presentation/tutorial/TutorialSteps.h"

#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"
#include "framework/save/SaveController.h"
#include "framework/ui/UIController.h"
#include "gameplay/LevelManager.h"
#include "gameplay/board/FieldBoard.h"
#include "gameplay/board/HintController.h"
#include "gameplay/board/SquareManager.h"
#include "presentation/tutorial/TutorialController.h"

using engine::Ref;

TutorialSteps::TutorialSteps(Ref<TutorialController> controller, int flow, engine::CancellationToken token)
    : _controller(std::move(controller)), _flow(flow), _token(std::move(token)) {
    Step(0);
}

void TutorialSteps::Step(int step) {
    _controller->_flow = _flow;
    _controller->_step = step;
}

SquareRef TutorialSteps::SquareAt(int col, int row) const {
    const Ref<FieldBoard>& board = _controller->_fieldBoard;
    SquareRef square = board ? board->GetSquare(col, row, false) : SquareRef();
    if (!square)
        throw TutorialCellMissing("Tutorial flow " + std::to_string(_flow) + ", step " +
                                  std::to_string(_controller->_step) + ": the cell (" + std::to_string(col) + ", " +
                                  std::to_string(row) + ") holds no square; the tutorial stops here.");
    return square;
}

void TutorialSteps::TakeBoard() { _controller->_fieldBoard = FieldBoard::Instance(); }

void TutorialSteps::Target(int col, int row) {
    _col = col;
    _row = row;
    _t = SquareAt(col, row);
}

void TutorialSteps::Lift(int col, int row) { TutorialController::EggFront(SquareAt(col, row)->Transform()); }

void TutorialSteps::Lower() {
    if (!_t) return;
    engine::Transform& t = _t->Transform();
    const engine::Vector3 p = t.LocalPosition();
    t.SetLocalPosition(engine::Vector3(p.x, p.y, 0));
}

void TutorialSteps::Gate() {
    if (auto squares = SquareManager::Instance()) squares->BlockClicking(_t);
}

void TutorialSteps::Ungate() {
    if (auto squares = SquareManager::Instance()) squares->UnBlockClicking();
}

// A separate word because the flow names it separately; it clears the same gate.
void TutorialSteps::UngateThroughSquareManager() { Ungate(); }

void TutorialSteps::Point() {
    if (_t && _controller->tutorialFinger) _controller->tutorialFinger->Play(Ref<engine::SceneObject>(_t->Object()));
}

void TutorialSteps::Unpoint() {
    if (_controller->tutorialFinger) _controller->tutorialFinger->Stop();
}

void TutorialSteps::NoteLevel() {
    if (_t) _noted = _t->counter;
}

void TutorialSteps::SaveArray() {
    const Ref<FieldBoard>& board = _controller->_fieldBoard;
    _savedArray = board ? board->SharedSquaresArray() : nullptr;
}

void TutorialSteps::Focus() {
    if (!_t) return;
    _t->SetStatue(true);
    _t->Hint(true);
    if (!_savedArray) return;
    for (const SquareRef& s : *_savedArray)
        if (s && s != _t) s->SetStatue(false);
}

void TutorialSteps::Restore() {
    if (!_savedArray) return;
    for (const SquareRef& s : *_savedArray)
        if (s) s->SetStatue(true);
}

void TutorialSteps::HintOff() {
    if (_t) _t->Hint(false);
}

void TutorialSteps::ShowHint() {
    if (auto hint = HintController::Instance()) hint->Show();
}

void TutorialSteps::Backdrop(bool on) {
    if (_controller->blackBg) _controller->blackBg->SetActive(on);
}

void TutorialSteps::SetPopup(int flow, int index, bool on) {
    const TutorialController::Popups& popups = _controller->PopupsOf(flow);
    if (index < 0 || index >= static_cast<int>(popups.size()) || !popups[static_cast<std::size_t>(index)]) {
        // A popup only explains; the flow goes on without it.
        engine::Log::Error("Tutorial flow " + std::to_string(flow) + " has no popup " + std::to_string(index) + ".",
                           _controller.TryGet());
        return;
    }
    popups[static_cast<std::size_t>(index)]->SetActive(on);
}

void TutorialSteps::Popup(int index, bool on) { SetPopup(_flow, index, on); }
void TutorialSteps::FirstFlowPopup(int index, bool on) { SetPopup(1, index, on); }

void TutorialSteps::HideInGame() {
    if (auto ui = Kelo::UIController::Instance()) ui->Hide("InGame");
}

void TutorialSteps::OpenInGame() {
    if (auto ui = Kelo::UIController::Instance()) ui->Open("InGame").Forget(*_controller);
}

// Each wait tests at once, then once per frame in the update phase.
engine::Task<> TutorialSteps::WaitForTap() {
    const SquareRef t = _t;
    const int noted = _noted;
    // A tap lowers the tapped egg at once; a square that disappears ends the wait as well.
    auto tapped = [t, noted] { return !t || t->counter != noted; };
    if (tapped()) co_return;
    co_await AwaitPlayer(tapped);
}

engine::Task<> TutorialSteps::WaitForCellToEmpty() {
    const SquareRef t = _t;
    const Ref<FieldBoard> board = _controller->_fieldBoard;
    const int col = _col, row = _row;
    auto emptied = [t, board, col, row] { return !t || !board || !board->GetSquare(col, row, false); };
    if (emptied()) co_return;
    co_await AwaitPlayer(emptied);
}

engine::Task<> TutorialSteps::AwaitPlayer(std::function<bool()> done) {
    _controller->_awaitsPlayer = true;
    auto wait = engine::WaitUntil(std::move(done), _token);
    co_await wait;
    _token.ThrowIfCancelled();
    _controller->_awaitsPlayer = false;
}

engine::Task<> TutorialSteps::Settle() {
    co_await engine::WaitUntil([] { return LevelManager::CanClick; }, _token);
    _token.ThrowIfCancelled();
}

engine::Task<> TutorialSteps::Wait(std::chrono::milliseconds ms) {
    co_await engine::Delay(ms, _token);
    _token.ThrowIfCancelled();
}

void TutorialSteps::SaveStage(int stage) { Kelo::SaveController::SetTutorial(stage); }

void TutorialSteps::EndFlow() {
    TutorialController::IsTutorialActive = false;
    _controller->_flow = 0;
    _controller->_step = 0;
}
