#pragma once

#include <QWidget>

#include <memory>

class CurrentWindow;
class PictureValueThrottle;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace Ui {
class EffectsPage;
}
namespace w4 {
class WallModel;
}

// The picture effects page: the two mirrors and the filters, noise and hair
// processing and the two gamma modes of the current window.
class EffectsPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ValueCount = 8;

    explicit EffectsPage(QWidget *parent = nullptr);
    ~EffectsPage() override;

    // Binds the controls to the model's values of the current window; out-of-range
    // messages are shown over `dialogParent`.
    void bind(w4::WallModel *model, CurrentWindow *current, PictureValueThrottle *throttle,
              QWidget *dialogParent);

    // The page's picture value `k` (0..7): which picture value it is, its slider,
    // edit and the label naming it.
    static int pictureIndex(int k);
    QSlider *slider(int k) const;
    QLineEdit *edit(int k) const;
    QLabel *label(int k) const;
    QCheckBox *horizontalMirror() const;
    QCheckBox *verticalMirror() const;

    // Labels and texts in the current language.
    void retranslate();

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::EffectsPage> ui;
};
