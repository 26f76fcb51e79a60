// The window walk: every window the start-up registers, opened from its menu command
// on the demo company as a user opens it, in Italian and in Spanish, with every text
// it shows looked at. A finding names the window and the control: an English text of
// the dictionary where the user's language says otherwise, a control's internal name
// or a default name of the toolkit shown as a caption, a caption its control cuts, a
// search box not over the column it searches or without its tip, a tool bar cut or a
// code cut in a grid, on a main window of 1600 x 1000.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "app/RegistraFinestre.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/principale/MdComandi.h"
#include "core/windows/principale/Principale.h"
#include "platform/db/Recordset.h"
#include "lookup/windows/ElencoScheda.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MsgBox.h"
#include "tests/parties/SatellitiPartiTest.h"
#include "tests/support/Tagli.h"

using namespace morvo;

namespace {

// A text as the user reads it: no mnemonic marks, no surrounding blanks, any case.
QString letto(QString t) {
  t.replace(QLatin1String("&&"), QString(QChar(1)));
  t.remove(QLatin1Char('&'));
  t.replace(QChar(1), QLatin1Char('&'));
  return t.simplified().toLower();
}

bool haLettere(const QString& t) { return t.contains(QRegularExpression(QStringLiteral("\\p{L}"))); }

// The dictionary's texts in the user's column and in English: a text shown to an
// Italian (or Spanish) user that is the English of an entry whose own text differs,
// and no text of the user's language, is a word left untranslated.
struct Dizionario {
  QSet<QString> propri;   // words Italian and English write alike
  QSet<QString> inglesi;  // English texts whose entry says otherwise in the user's column
};

Dizionario leggiDizionario(db::Connection& diz, int colonna) {
  Dizionario d;
  const char* sql =
      "SELECT STRINGA1, STRINGA2, STRINGA%1 FROM tbMessage UNION ALL SELECT STRINGA1, STRINGA2, STRINGA%1 FROM tbMessageStmp "
      "UNION ALL SELECT STRINGA1, STRINGA2, STRINGA%1 FROM tbMenu UNION ALL SELECT STRINGA1, STRINGA2, STRINGA%1 FROM tbToolbar "
      "UNION ALL SELECT STRINGA1, STRINGA2, STRINGA%1 FROM tbForm UNION ALL SELECT STRINGA1, STRINGA2, STRINGA%1 FROM tbControlli";
  const auto r = diz.execute(QString::fromLatin1(sql).arg(colonna));
  for (int i = 0; i < r.rows(); ++i) {
    // A message's "&" parts are the lines a window takes one by one.
    const QStringList it = r.text(i, 0).split(QLatin1Char('&')), en = r.text(i, 1).split(QLatin1Char('&')),
                      own = r.text(i, 2).split(QLatin1Char('&'));
    if (it.size() != en.size() || own.size() != en.size()) continue;
    for (int k = 0; k < en.size(); ++k) {
      const QString e = letto(en[k]);
      // A word Italian and English write alike ("Default", "Back-Order"): a design
      // text, which a window the user's language does not translate keeps.
      if (e == letto(it[k])) d.propri.insert(e);
      if (haLettere(e) && e != letto(own[k])) d.inglesi.insert(e);
    }
  }
  for (const QString& t : std::as_const(d.propri)) d.inglesi.remove(t);
  return d;
}

// A caption that is a control's name: the design's names (a digit at the end, a small
// prefix before a capital: "Tool7", "dbDown", "Label3") and the toolkit's own defaults.
bool nomeInterno(const QString& text, const QSet<QString>& nomi) {
  static const QRegularExpression qt(QStringLiteral(
      "^(textlabel|pushbutton|toolbutton|checkbox|radiobutton|groupbox|tab|page|label|frame|widget|new item|item)\\s*_?\\d*$"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression progetto(QStringLiteral("^([A-Za-z]+\\d+|[a-z]{2,4}[A-Z][A-Za-z]*)$"));
  const QString t = text.trimmed();
  if (qt.match(t).hasMatch()) return true;
  return nomi.contains(t) && progetto.match(t).hasMatch();
}

struct Testo {
  QString controllo, testo;
  int spazio = -1;   // the room its control gives it, -1 when it wraps or scrolls
  int bisogno = 0;   // the room the text needs
};

int larghezza(const QFontMetrics& fm, const QString& t) {
  int w = 0;
  for (const QString& line : QString(t).remove(QLatin1Char('&')).split(QLatin1Char('\n'))) w = qMax(w, fm.horizontalAdvance(line));
  return w;
}

// A control the user can bring to sight: shown, or on a page of tabs not on top.
bool mostrabile(QWidget* w, QWidget* window) {
  for (QWidget* p = w; p && p != window; p = p->parentWidget())
    if (p->isHidden() && !qobject_cast<QStackedWidget*>(p->parentWidget())) return false;
  return true;
}

// Every text a window shows: labels, buttons, tool buttons, tabs, column headings,
// group titles, tool tips, list entries and the title.
QVector<Testo> testiDi(QWidget* window) {
  QVector<Testo> out;
  const auto add = [&](const QString& where, const QString& text, int room = -1, int need = 0) {
    if (!text.trimmed().isEmpty() && haLettere(text)) out.append({where, text.trimmed(), room, need});
  };
  add(QStringLiteral("(title)"), window->windowTitle());
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  for (QWidget* w : widgets) {
    if (!mostrabile(w, window)) continue;
    // The pages not on top are looked at too; a cut shows only on a page laid out.
    const bool inVista = w->isVisibleTo(window);
    const QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    add(n + QStringLiteral(" (tip)"), w->toolTip());
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text())) continue;
      add(n, l->text(), l->wordWrap() || !inVista ? -1 : l->contentsRect().width(), larghezza(l->fontMetrics(), l->text()));
    } else if (auto* tb = qobject_cast<QToolButton*>(w)) {
      // A tool with its picture shows no caption; its text is the tip.
      const bool caption = tb->toolButtonStyle() != Qt::ToolButtonIconOnly || tb->icon().isNull();
      if (caption) add(n + QStringLiteral(" (tool)"), tb->text());
      if (tb->defaultAction()) add(n + QStringLiteral(" (tool tip)"), tb->defaultAction()->toolTip());
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      add(n, b->text(), inVista ? b->width() : -1, b->sizeHint().width() - 1);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      add(n, g->title(), inVista ? g->width() : -1, larghezza(g->fontMetrics(), g->title()));
    } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
      const QString owner = bar->parentWidget() && !bar->parentWidget()->objectName().isEmpty() ? bar->parentWidget()->objectName() : n;
      for (int i = 0; i < bar->count(); ++i)
        if (bar->isTabVisible(i))
          add(owner + QStringLiteral(" (tab %1)").arg(i), bar->tabText(i), bar->elideMode() == Qt::ElideNone || !inVista ? -1 : bar->tabRect(i).width(),
              bar->fontMetrics().horizontalAdvance(QString(bar->tabText(i)).remove(QLatin1Char('&'))));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < combo->count() && i < 200; ++i) add(n + QStringLiteral(" (item %1)").arg(i), combo->itemText(i));
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
      QHeaderView* head = nullptr;
      if (auto* t = qobject_cast<QTableView*>(view)) head = t->horizontalHeader();
      else if (auto* t = qobject_cast<QTreeView*>(view)) head = t->header();
      if (!head || head->isHidden() || !view->model()) continue;
      for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (head->isSectionHidden(c)) continue;
        const QString h = view->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        add(n + QStringLiteral(" (column %1)").arg(c), h);
      }
    }
  }
  for (ActiveBar* bar : window->findChildren<ActiveBar*>())
    for (Band* band : bar->bands())
      for (Tool* tool : band->tools()) {
        if (!tool->Visible()) continue;
        const QString where = bar->objectName() + QLatin1Char(' ') + band->Name() + QLatin1Char('/') + tool->Name();
        add(where + QStringLiteral(" (tip)"), tool->ToolTipText());
        if (tool->Icon().isNull()) add(where, tool->Caption());
      }
  return out;
}

QSet<QString> nomiDi(QWidget* window) {
  QSet<QString> nomi{window->objectName()};
  for (QObject* o : window->findChildren<QObject*>())
    if (!o->objectName().isEmpty()) nomi.insert(o->objectName());
  for (ActiveBar* bar : window->findChildren<ActiveBar*>())
    for (Band* band : bar->bands())
      for (Tool* tool : band->tools()) nomi.insert(tool->Name());
  return nomi;
}

// The boxes a window may ask while it opens: every question is answered No, every
// request for a text left empty, and each is kept to be looked at as a window is.
class BoxiDelGiro : public BoxService {
 public:
  int msgBox(const BoxRecord& box) override {
    testi << box.text;
    switch (box.buttons) {
      case vbYesNo:
      case vbYesNoCancel: return vbNo;
      case vbOKCancel:
      case vbRetryCancel: return vbCancel;
      case vbAbortRetryIgnore: return vbAbort;
      default: return vbOK;
    }
  }
  std::optional<QString> inputBox(const BoxRecord& box, const QString&) override {
    testi << box.text;
    return std::nullopt;
  }
  QStringList testi;
};

// Commands whose work is no window of the program's: leaving it, the bars shown or
// hidden, another program, the maker's pages, the toolkit's printer dialog.
bool senzaFinestra(const QString& name) {
  static const QSet<QString> fuori{"Uscita", "Barra principale", "Barra analisi", "Barra qualità", "mnupelab1", "mnupelab2",
                                   "mnupelab3", "Manuale d'uso", "Manuale commesse", "Morvo su Web", "Aggiornamenti su Web",
                                   "Imposta Stampante", "Calcolatrice", "Richiesta Supporto"};
  return fuori.contains(name);
}

QRect inFinestra(QWidget* w, QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

// The search boxes of a window's lists: each over the column it searches and naming it
// in its tip; a box that stands right above a list without saying what it searches is
// a finding too. A tool bar that hides tools behind its arrow is cut.
QVector<Testo> ricercheEBarre(QWidget* window, QStringList& perche) {
  QVector<Testo> out;
  const auto trovato = [&](const QString& where, const QString& text, const QString& why) {
    out.append({where, text});
    perche << why;
  };
  const QString per = DizionMsg(1499) + QLatin1Char(' ');
  const QList<DataGrid*> griglie = window->findChildren<DataGrid*>();
  for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
    // A box set over a column the list does not have is hidden: its search is lost.
    if (auto* g = qobject_cast<DataGrid*>(box->property(RicercheSopra::kGriglia).value<QObject*>())) {
      const QString campo = box->property(RicercheSopra::kCampo).toString();
      bool c = campo.isEmpty();
      for (const GridColumn& col : g->Columns()) c = c || col.DataField.compare(campo, Qt::CaseInsensitive) == 0;
      if (!c) trovato(box->objectName(), campo, QStringLiteral("search box of a column the list lacks"));
    }
    if (!box->isVisibleTo(window) || qobject_cast<QAbstractSpinBox*>(box->parentWidget()) ||
        qobject_cast<QComboBox*>(box->parentWidget()))
      continue;
    bool inVista = false;
    for (QWidget* p = box->parentWidget(); p && p != window; p = p->parentWidget())
      if (qobject_cast<QAbstractItemView*>(p)) inVista = true;
    if (inVista) continue;
    const QString campo = box->property(RicercheSopra::kCampo).toString();
    auto* griglia = qobject_cast<DataGrid*>(box->property(RicercheSopra::kGriglia).value<QObject*>());
    const QRect r = inFinestra(box, window);
    if (campo.isEmpty() || !griglia) {
      // A box right above a list, across its columns, is one of its searches; a box
      // with its label before it is a field of the window's own ("Dal", "Articolo").
      bool etichettata = false;
      for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(window) || l->text().trimmed().isEmpty()) continue;
        const QRect lr = inFinestra(l, window);
        if (lr.right() <= r.left() + 2 && lr.right() >= r.left() - 40 && lr.top() <= r.center().y() && lr.bottom() >= r.center().y())
          etichettata = true;
      }
      if (etichettata) continue;
      for (DataGrid* g : griglie) {
        if (!g->isVisibleTo(window) || g->parentWidget() != box->parentWidget()) continue;
        const QRect gr = inFinestra(g, window);
        if (r.bottom() < gr.top() - 30 || r.bottom() > gr.top() + 2 || r.right() < gr.left() || r.left() > gr.right()) continue;
        trovato(box->objectName(), box->toolTip(), box->toolTip().trimmed().isEmpty() ? QStringLiteral("search box without tip")
                                                                                   : QStringLiteral("search box over no column"));
        break;
      }
      continue;
    }
    int col = -1;
    for (int c = 0; c < griglia->Columns().size(); ++c)
      if (griglia->Columns()[c].DataField.compare(campo, Qt::CaseInsensitive) == 0) col = c;
    if (col < 0) continue;
    QHeaderView* head = griglia->horizontalHeader();
    const int x0 = griglia->viewport()->mapTo(window, QPoint(0, 0)).x() + head->sectionViewportPosition(col);
    const int centro = r.center().x();
    const QString titolo = griglia->model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString().simplified();
    if (centro < x0 || centro > x0 + head->sectionSize(col))
      trovato(box->objectName(), titolo, QStringLiteral("search box not over its column (%1 for %2..%3)").arg(centro).arg(x0).arg(x0 + head->sectionSize(col)));
    if (box->toolTip() != per + titolo) trovato(box->objectName(), box->toolTip(), QStringLiteral("search box tip not \"") + per + titolo + QLatin1Char('"'));
  }
  for (QToolBar* bar : window->findChildren<QToolBar*>()) {
    if (!bar->isVisibleTo(window)) continue;
    for (QAction* a : bar->actions()) {
      QWidget* w = bar->widgetForAction(a);
      if (a->isVisible() && !a->isSeparator() && w && !w->isVisibleTo(bar)) {
        trovato(bar->objectName(), a->text().isEmpty() ? a->toolTip() : a->text(), QStringLiteral("tool bar cut (%1 of %2 px)").arg(bar->width()).arg(bar->sizeHint().width()));
        break;
      }
    }
  }
  return out;
}

class GiroFinestre : public test::SatellitiTest {
 protected:
  void SetUp() override {
    SatellitiTest::SetUp();
    DataLav = "150326";
    AnnoSfx = "26";
    NumDec = 2;
    CnfNumDecQ = 2;
    CnfNumDecD = 2;
  }
  void TearDown() override {
    SetBoxService(boxes);
    DizUtente = "Default";
    IdxLingua = "1";
    SatellitiTest::TearDown();
  }

  struct Finding {
    QString finestra, controllo, testo, perche;
  };

  void guarda(QWidget* window, const QString& comando, const Dizionario& d, QVector<Finding>& trovati) {
    QApplication::processEvents();
    const QString nome = comando + QStringLiteral(" > ") + (window->objectName().isEmpty() ? window->windowTitle() : window->objectName());
    if (visti.contains(window)) return;
    visti.insert(window);
    const QSet<QString> nomi = nomiDi(window);
    // A window says what it is.
    if (window->windowTitle().trimmed().isEmpty()) trovati.append({nome, QString(), QString(), QStringLiteral("no title")});
    for (const Testo& t : testiDi(window)) {
      const QString l = letto(t.testo);
      if (d.inglesi.contains(l)) trovati.append({nome, t.controllo, t.testo, QStringLiteral("English")});
      else if (nomeInterno(t.testo, nomi)) trovati.append({nome, t.controllo, t.testo, QStringLiteral("internal name")});
      if (t.spazio >= 0 && t.bisogno > t.spazio + 1)
        trovati.append({nome, t.controllo, t.testo, QStringLiteral("cut (%1 of %2 px)").arg(t.spazio).arg(t.bisogno)});
    }
    // A window opens at the size that shows its tools and codes whole.
    for (const QString& t : test::Tagli(window)) trovati.append({nome, QString(), QString(), t});
    QStringList perche;
    const QVector<Testo> r = ricercheEBarre(window, perche);
    for (int i = 0; i < r.size(); ++i) trovati.append({nome, r[i].controllo, r[i].testo, perche[i]});
  }

  // Opens every command's window, looks at it and at every modal window and box it
  // shows, and closes it again.
  QVector<Finding> giro(const Dizionario& d) {
    Principale::CancellaAzioni();
    RegistraComandiPrincipale();
    RegistraFinestre();
    main = new Principale;
    CollForm.Add(main, "Zero");
    main->Load();
    test::PostoDiLavoro(main);
    main->show();
    eventi();
    QVector<Finding> trovati;
    auto boxi = std::make_shared<BoxiDelGiro>();
    SetBoxService(boxi);
    QString comando;
    SetModalHook([&](QDialog* dlg) {
      dlg->show();
      guarda(dlg, comando, d, trovati);
      dlg->reject();
    });
    QSet<QString> fatti;
    int aperti = 0;
    for (Band* band : main->ActiveBarPrc->bands())
      for (Tool* tool : band->tools()) {
        comando = tool->Name();
        if (fatti.contains(comando) || senzaFinestra(comando) || !Principale::ComandoRegistrato(comando)) continue;
        fatti.insert(comando);
        const QWidgetList cima = QApplication::topLevelWidgets();
        const QSet<QWidget*> prima(cima.cbegin(), cima.cend());
        const QList<QMdiSubWindow*> sotto = main->MdiArea->subWindowList();
        tool->SetEnabled(true);
        tool->Click();
        eventi();
        for (QMdiSubWindow* s : main->MdiArea->subWindowList())
          if (!sotto.contains(s) && s->widget()) {
            guarda(s->widget(), comando, d, trovati);
            ++aperti;
          }
        for (QWidget* w : QApplication::topLevelWidgets())
          if (!prima.contains(w) && w->isVisible() && w != main) {
            guarda(w, comando, d, trovati);
            ++aperti;
          }
        for (QMdiSubWindow* s : main->MdiArea->subWindowList())
          if (!sotto.contains(s)) s->close();
        for (QWidget* w : QApplication::topLevelWidgets())
          if (!prima.contains(w) && w->isVisible() && w != main) w->close();
        eventi();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      }
    SetModalHook(nullptr);
    for (const QString& t : boxi->testi)
      if (d.inglesi.contains(letto(t))) trovati.append({QStringLiteral("(box)"), QString(), t, QStringLiteral("English")});
    // The walk saw windows: a registry it could not open would pass unseen.
    EXPECT_GT(aperti, 30);
    return trovati;
  }

  QSet<QWidget*> visti;
};

TEST_F(GiroFinestre, EveryWindowSpeaksItalianShowsNoInternalNameAndCutsNoCaption) {
  const Dizionario d = leggiDizionario(*ConnDiz, 1);
  for (const Finding& f : giro(d))
    ADD_FAILURE() << f.finestra.toStdString() << " / " << f.controllo.toStdString() << ": \"" << f.testo.toStdString() << "\" ("
                  << f.perche.toStdString() << ")";
}

TEST_F(GiroFinestre, InSpanishTooNoWindowShowsEnglishAnInternalNameOrACutCaption) {
  DizUtente = "Spanish";
  IdxLingua = "3";
  TxtScheda = DizionMsg(1508);
  TxtSchedaDC = DizionMsg(1509);
  const Dizionario d = leggiDizionario(*ConnDiz, 3);
  for (const Finding& f : giro(d))
    ADD_FAILURE() << f.finestra.toStdString() << " / " << f.controllo.toStdString() << ": \"" << f.testo.toStdString() << "\" ("
                  << f.perche.toStdString() << ")";
}

}  // namespace
