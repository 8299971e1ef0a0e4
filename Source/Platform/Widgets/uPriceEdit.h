// An edit for one number, with arrows that step it. Main thread only.
//
// It takes only what can become a number within its limits, and never puts another figure in the place of a
// typed one: only surplus decimals are rounded off when the focus leaves. Code may set any text.
#pragma once

#ifndef Q_MOC_RUN // moc cannot parse the standard concepts
#include "uCurrency.h"
#endif

#include <QLineEdit>

namespace Vantrel {

class TPriceEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int decimals MEMBER FDecimals WRITE setDecimals)
    Q_PROPERTY(double minValue MEMBER FMinValue WRITE setMinValue)
    Q_PROPERTY(double maxValue MEMBER FMaxValue WRITE setMaxValue)
    Q_PROPERTY(double step MEMBER FStep WRITE setStep)

public:
    explicit TPriceEdit(QWidget* Parent = nullptr);

    // 0 when the text is no number.
    Currency Value() const;
    void SetValue(Currency Value);
    void StepBy(int Steps);

    // Spelt as window definitions call them. A step of 0 hides the arrows.
    void setDecimals(int Decimals) { FDecimals = Decimals; }
    void setMinValue(double Value) { FMinValue = Value; }
    void setMaxValue(double Value) { FMaxValue = Value; }
    void setStep(double Step);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    class TValidator;

    QWidget* AddArrow(const char* Name, int Steps);

    int FDecimals = 2;
    double FMinValue = 0;
    double FMaxValue = 999'999'999;
    double FStep = 1;
    QWidget* FUp;
    QWidget* FDown;
};

} // namespace Vantrel
