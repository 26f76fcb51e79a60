#pragma once
// The user on the rows grid of a document window: a double click on a cell of a row
// opens the row window; its arrows move it to the first row and its confirm closes
// it; then text is typed where the keys go. What the log said meanwhile is kept, to
// look for the grid's complaints about an editor left on another row.
#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "documents/windows/frmDetRig/frmDetRig.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Modal.h"

namespace morvo::test {

// The warnings Qt logs while it lives.
class AvvisiQt {
 public:
  AvvisiQt() {
    testi_ = &letti_;
    prima_ = qInstallMessageHandler([](QtMsgType t, const QMessageLogContext&, const QString& m) {
      if (t == QtWarningMsg && testi_) testi_->append(m);
    });
  }
  ~AvvisiQt() {
    qInstallMessageHandler(prima_);
    testi_ = nullptr;
  }
  const QStringList& letti() const { return letti_; }

 private:
  QStringList letti_;
  static inline QStringList* testi_ = nullptr;
  QtMessageHandler prima_ = nullptr;
};

struct DoppioClic {
  QString codiceFinestra;  // the article code the row window showed when it opened
  QString codiceDopo;      // and once its arrows moved it to the first row
  QStringList avvisi;      // what Qt warned of from the double click to the typing's end
};

// The double click on (row, col), the row window moved to the first row and
// confirmed, then `testo` typed where the keys go and Tab.
inline DoppioClic DoppioClicEScrivi(DataGrid* g, int riga, int col, const QString& testo,
                                    const std::function<void()>& eventi) {
  DoppioClic esito;
  AvvisiQt avvisi;
  const QModelIndex i = g->model()->index(riga, col);
  g->setFocus();
  g->scrollTo(i);
  const QPoint at = g->visualRect(i).center();
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmDetRig*>(d);
    if (!f) {
      d->close();
      return;
    }
    esito.codiceFinestra = f->Label10->text();
    for (QToolButton* b : f->datMovv->findChildren<QToolButton*>())
      if (b->text() == QLatin1String("|<")) QTest::mouseClick(b, Qt::LeftButton);
    eventi();
    esito.codiceDopo = f->Label10->text();
    f->Chiudi();
  });
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  // A window may open its row window once the click is over.
  eventi();
  SetModalHook(nullptr);
  for (const QChar c : testo) {
    QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    eventi();
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  eventi();
  esito.avvisi = avvisi.letti();
  return esito;
}

}  // namespace morvo::test
