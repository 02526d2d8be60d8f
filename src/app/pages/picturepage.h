#pragma once

#include <QWidget>

#include <memory>

class CurrentWindow;
class InterfaceLanguage;
class PictureValueThrottle;
class QLabel;
class QLineEdit;
class QSlider;

namespace Ui {
class PicturePage;
}
namespace w4 {
class WallModel;
}

// The picture values page: luminance, contrast, saturation, colour temperature,
// hue and the two sharpnesses of the current window (picture values 0..6), and
// their reset.
class PicturePage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ValueCount = 7;

    explicit PicturePage(QWidget *parent = nullptr);
    ~PicturePage() override;

    // Binds the pairs to the model's values of the current window. Messages and
    // waiting dialogs are shown over `dialogParent`.
    void bind(w4::WallModel *model, CurrentWindow *current, PictureValueThrottle *throttle,
              const InterfaceLanguage *language, QWidget *dialogParent);

    // Picture value `index` (0..6): its slider, edit and the label naming it.
    QSlider *slider(int index) const;
    QLineEdit *edit(int index) const;
    QLabel *label(int index) const;

    // Labels and texts in the current language.
    void retranslate();

    // The seven values back to their defaults, after the user agreed.
    void resetPicture();

signals:
    // The reset went through: the pages show the window again.
    void pictureReset();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_btn_page2Reset_clicked();

private:
    std::unique_ptr<Ui::PicturePage> ui;
    w4::WallModel *model = nullptr;
    CurrentWindow *current = nullptr;
    const InterfaceLanguage *language = nullptr;
    QWidget *dialogParent = nullptr;
};
