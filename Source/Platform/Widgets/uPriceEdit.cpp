/*
 * A line edit for prices that limits what can be typed and steps the value by arrow buttons or the
 * Up and Down keys. Both ways of stepping meet in StepBy, which keeps the result within the
 * limits. The validator lets unfinished input through, and leaving the field rounds it to
 * FDecimals places.
 */
#include "uPriceEdit.h"

#include "uControls.h"
#include "uFormat.h"
#include "uQtText.h"
#include "uToolkit.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>
#include <QValidator>

#include <algorithm>

namespace Vantrel {
namespace {

constexpr int ArrowWidth = 14;

class TArrowButton : public QAbstractButton {
public:
    TArrowButton(QWidget* Parent, bool Up) : QAbstractButton(Parent), FUp(Up) {
        // A held arrow keeps sending clicked, so the value goes on stepping.
        setAutoRepeat(true);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
    }

private:
    void paintEvent(QPaintEvent*) override {
        QPainter Painter(this);
        Painter.fillRect(rect(), isDown() ? palette().mid() : palette().button());
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(palette().buttonText());
        Painter.translate(QRectF(rect()).center());
        // y grows downwards, so the upward arrow has its tip at -2 and its base at 2.
        const qreal Tip = FUp ? -2 : 2;
        Painter.drawPolygon(QPolygonF({{0, Tip}, {-3.5, -Tip}, {3.5, -Tip}}));
    }

    bool FUp;
};

} // namespace

// Judges the text after each change. It reads the limits and decimals from the edit itself, so
// later changes to them apply at once.
class TPriceEdit::TValidator : public QValidator {
public:
    explicit TValidator(TPriceEdit* Edit) : QValidator(Edit), FEdit(*Edit) {}

    State validate(QString& Text, int&) const override {
        std::string Digits = FromQString(Text);
        // A minus sign is taken off only if the minimum is below zero; otherwise it stays and
        // fails the digit test.
        const bool Negative = FEdit.FMinValue < 0 && Digits.starts_with('-');
        Digits.erase(0, Negative ? 1 : 0);
        // Removes one point, so the second in "1.2.3" fails below, as does any point when there
        // are no decimals. Surplus decimals pass here and are rounded when the focus leaves.
        if (const auto Point = Digits.find('.'); Point != std::string::npos && FEdit.FDecimals > 0)
            Digits.erase(Point, 1);
        if (Digits.find_first_not_of(DigitChars) != std::string::npos)
            return Invalid;

        // A figure that is too small may still grow by further digits.
        const double Number = Text.toDouble();
        // With limits -5 and 100, "101" and "-6" are refused. An empty text and a lone "-" read as
        // 0 and pass.
        return Number > FEdit.FMaxValue || (Negative && Number < FEdit.FMinValue) ? Invalid : Acceptable;
    }

private:
    const TPriceEdit& FEdit;
};

TPriceEdit::TPriceEdit(QWidget* Parent)
    : QLineEdit(Parent), FUp(AddArrow("Up", 1)), FDown(AddArrow("Down", -1)) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new TValidator(this));
    setStep(FStep);
}

QWidget* TPriceEdit::AddArrow(const char* Name, int Steps) {
    auto* Arrow = new TArrowButton(this, Steps > 0);
    Arrow->setObjectName(Name);
    connect(Arrow, &QAbstractButton::clicked, this, [this, Steps] {
        // The arrow takes no focus itself, so the click hands it to the field.
        setFocus();
        RunHandler([&] { StepBy(Steps); });
    });
    return Arrow;
}

Currency TPriceEdit::Value() const {
    return StrToCurrDef(GetText(this));
}

void TPriceEdit::SetValue(Currency Value) {
    SetText(this, Format("%.*f", FDecimals, Value));
}

void TPriceEdit::StepBy(int Steps) {
    if (isReadOnly())
        return;
    const Currency Stepped = Value() + Currency::FromFloat(FStep) * Steps;
    // With limits 0 and 10 and a step of 0.5, 9.8 goes to 10, not 10.3. A typed value below the
    // minimum is lifted to it in the same way.
    SetValue(std::max(Currency::FromFloat(FMinValue), std::min(Stepped, Currency::FromFloat(FMaxValue))));
}

void TPriceEdit::setStep(double Step) {
    FStep = Step;
    // A step of 0 or less hides the arrows, gives their margin back to the text and leaves the Up
    // and Down keys to QLineEdit.
    FUp->setVisible(Step > 0);
    FDown->setVisible(Step > 0);
    setTextMargins(0, 0, Step > 0 ? ArrowWidth : 0, 0);
}

void TPriceEdit::keyPressEvent(QKeyEvent* Event) {
    if (FStep > 0 && (Event->key() == Qt::Key_Up || Event->key() == Qt::Key_Down))
        RunHandler([&] { StepBy(Event->key() == Qt::Key_Up ? 1 : -1); });
    else
        QLineEdit::keyPressEvent(Event);
}

void TPriceEdit::focusOutEvent(QFocusEvent* Event) {
    RunHandler([this] {
        // With two decimals 1.239 becomes 1.24. This comes before the base handler, which emits
        // editingFinished, so its listeners read the rounded value.
        if (const Currency Rounded = Value().RoundTo(-FDecimals); Rounded != Value())
            SetValue(Rounded);
    });
    QLineEdit::focusOutEvent(Event);
}

void TPriceEdit::resizeEvent(QResizeEvent* Event) {
    QLineEdit::resizeEvent(Event);
    constexpr int Border = 2;
    const int Left = width() - ArrowWidth - Border;
    // At height 25 each arrow is 10 high, starting at 2 and 13; the odd pixel falls between them.
    const int Half = height() / 2 - Border;
    FUp->setGeometry(Left, Border, ArrowWidth, Half);
    FDown->setGeometry(Left, height() - Border - Half, ArrowWidth, Half);
}

} // namespace Vantrel
