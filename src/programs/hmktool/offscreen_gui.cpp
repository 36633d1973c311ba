/*
 * Sets up the platform choice and the message filter, then creates the application, an order that
 * lets both take effect while Qt starts.
 */
#include "programs/hmktool/offscreen_gui.h"

#include <QGuiApplication>
#include <QtGlobal>

namespace {

void only_critical_messages(QtMsgType type, const QMessageLogContext& context,
                            const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        qt_message_output(type, context, text);
    }
}

}  // namespace

offscreen_gui::offscreen_gui() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(only_critical_messages);
    // Qt keeps a reference to argc and uses argv for the application's whole life, so both are
    // members declared before application_ and destroyed after it.
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

offscreen_gui::~offscreen_gui() = default;
