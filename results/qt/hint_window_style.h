#pragma once
// The look of the application's tool tips: a black one-pixel frame, the text a little in
// from the edge, shown for 5000 ms. Installed once for the whole application.

#include <QObject>

namespace zendrik::results {

class HintWindowStyle : public QObject {
    Q_OBJECT
public:
    static constexpr int kHidePauseMs = 5000;

    // Installs the style on the running application; a second call changes nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

}  // namespace zendrik::results
