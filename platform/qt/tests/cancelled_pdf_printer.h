// A user who prints to the real print system's "PDF file" printer and cancels its file
// dialog: while one lives, that printer is the current one and every file dialog that comes
// up is cancelled, as with its Cancel button.
#ifndef PLATFORM_QT_TESTS_CANCELLED_PDF_PRINTER_H_
#define PLATFORM_QT_TESTS_CANCELLED_PDF_PRINTER_H_

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <memory>
#include <utility>

#include "platform/print/printers.h"
#include "platform/qt/qt_print_system.h"

namespace qtbind {

class CancelledPdfPrinter {
 public:
  CancelledPdfPrinter() : previous_(print::InstallPrintSystem(std::make_unique<QtPrintSystem>())) {
    EXPECT_TRUE(print::SelectPrinter(static_cast<int>(print::Printers().size()) - 1));
    canceller_.setInterval(20);
    QObject::connect(&canceller_, &QTimer::timeout, [this] {
      if (auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        chooser->reject();
        ++cancelled_;
      }
    });
    canceller_.start();
  }
  ~CancelledPdfPrinter() { print::InstallPrintSystem(std::move(previous_)); }
  CancelledPdfPrinter(const CancelledPdfPrinter&) = delete;
  CancelledPdfPrinter& operator=(const CancelledPdfPrinter&) = delete;

  // How many file dialogs were cancelled.
  int cancelled() const { return cancelled_; }

 private:
  std::unique_ptr<print::PrintSystem> previous_;
  QTimer canceller_;
  int cancelled_ = 0;
};

}  // namespace qtbind

#endif  // PLATFORM_QT_TESTS_CANCELLED_PDF_PRINTER_H_
