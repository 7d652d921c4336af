// The board's accessible object with its one spoken child.
#include "ui/controls/board_speech.h"

#include "ui/controls/leaf_accessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QWindow>

#include <map>
#include <utility>

namespace {

// Enough for keys held or pressed faster than the screen reader speaks (it
// reads a child up to a few seconds after its focus event when it lags);
// only the newest is the board's child, so none of the others is found as
// news.
constexpr std::size_t KeptChildren = 16;

std::map<const QObject*, const TBoardSpeech*>& Boards() {
    static std::map<const QObject*, const TBoardSpeech*> boards;
    return boards;
}

class TSpokenChild : public TLeafAccessible {
public:
    TSpokenChild(QWidget* board, QString text, QRect cell, QAccessible::Role role)
        : board_(board), text_(std::move(text)), cell_(cell), role_(role) {}
    TSpokenChild(const TSpokenChild&) = delete;
    TSpokenChild& operator=(const TSpokenChild&) = delete;

    bool isValid() const override { return board_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return board_ != nullptr ? board_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return board_ != nullptr ? QAccessible::queryAccessibleInterface(board_) : nullptr;
    }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? text_ : QString();
    }
    QRect rect() const override {
        if (board_ == nullptr) {
            return {};
        }
        return QRect(board_->mapToGlobal(cell_.topLeft()), cell_.size());
    }
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.readOnly = true;
        state.invisible = board_ == nullptr || !board_->isVisible();
        state.focused = IsNewest() && board_->hasFocus();
        return state;
    }

private:
    bool IsNewest() const {
        QAccessibleInterface* board = parent();
        return board != nullptr && board->childCount() > 0 && board->child(0) == this;
    }

    QPointer<QWidget> board_;
    QString text_;
    QRect cell_;
    QAccessible::Role role_;
};

// The canvas itself, with the spoken child after any child widgets.
class TBoardAccessible : public QAccessibleWidget {
public:
    explicit TBoardAccessible(QWidget* board) : QAccessibleWidget(board, QAccessible::Canvas) {}

    int childCount() const override {
        return QAccessibleWidget::childCount() + (Spoken() != nullptr ? 1 : 0);
    }
    QString text(QAccessible::Text kind) const override {
        const auto found = Boards().find(object());
        if (kind == QAccessible::Description && found != Boards().end()) {
            return found->second->Description();
        }
        return QAccessibleWidget::text(kind);
    }
    QAccessibleInterface* child(int index) const override {
        const int widgets = QAccessibleWidget::childCount();
        if (index >= 0 && index < widgets) {
            return QAccessibleWidget::child(index);
        }
        return index == widgets ? Spoken() : nullptr;
    }
    // The news the board last told stands for it while it has the keys, so
    // that it is what a screen reader hears when the focus comes back.
    QAccessibleInterface* focusChild() const override {
        QAccessibleInterface* spoken = Spoken();
        return spoken != nullptr && widget()->hasFocus() ? spoken : QAccessibleWidget::focusChild();
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child != nullptr && child == Spoken()) {
            return QAccessibleWidget::childCount();
        }
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    // Looked up each time: the window may drop its speech before the board.
    QAccessibleInterface* Spoken() const {
        const auto found = Boards().find(object());
        return found != Boards().end() ? found->second->Child() : nullptr;
    }
};

QAccessibleInterface* BoardAccessible(const QString&, QObject* object) {
    const auto found = Boards().find(object);
    if (found == Boards().end()) {
        return nullptr;
    }
    return new TBoardAccessible(static_cast<QWidget*>(object));
}

} // namespace

TBoardSpeech::TBoardSpeech(QWidget* board, TNoticeForm noticeForm)
    : board_(board), noticeForm_(noticeForm), key_(board) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(BoardAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    Boards()[key_] = this;
}

TBoardSpeech::~TBoardSpeech() {
    Boards().erase(key_);
    for (const QAccessible::Id id : children_) {
        Drop(id);
    }
}

void TBoardSpeech::Say(const QString& text, const QRect& cell) {
    if (board_ == nullptr || text.isEmpty()) {
        return;
    }
    // The focus of a control that has no keys would draw the screen reader
    // away from the one that has them. With the keys on another control of
    // the active window ("Zieh", say), the news comes as a notification,
    // which a screen reader speaks where its focus stands; in an inactive
    // window it waits for the focus to come back.
    const bool focused = board_->hasFocus();
    const bool notice = !focused && board_->isActiveWindow();
    children_.push_back(QAccessible::registerAccessibleInterface(new TSpokenChild(
        board_, text, cell, notice ? QAccessible::Notification : QAccessible::Client)));
    QAccessibleEvent created(Child(), QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&created);
    while (children_.size() > KeptChildren) {
        Drop(children_.front());
        children_.pop_front();
    }
    if (focused) {
        QAccessibleEvent told(Child(), QAccessible::Focus);
        QAccessible::updateAccessibility(&told);
    } else if (notice) {
        Notify(text);
    }
}

void TBoardSpeech::Notify(const QString& text) {
    if (noticeForm_ == TNoticeForm::ValueChange) {
        QAccessibleValueChangeEvent changed(Child(), text);
        QAccessible::updateAccessibility(&changed);
        return;
    }
    QAccessibleEvent shown(Child(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void TBoardSpeech::Drop(QAccessible::Id id) {
    if (QAccessibleInterface* child = QAccessible::accessibleInterface(id)) {
        QAccessibleEvent destroyed(child, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&destroyed);
    }
    QAccessible::deleteAccessibleInterface(id);
}

QString TBoardSpeech::Spoken() const {
    QAccessibleInterface* child = Child();
    return child != nullptr ? child->text(QAccessible::Name) : QString();
}

QAccessibleInterface* TBoardSpeech::Child() const {
    return children_.empty() ? nullptr : QAccessible::accessibleInterface(children_.back());
}
