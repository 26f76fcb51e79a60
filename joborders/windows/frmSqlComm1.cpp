// The averages of past job orders for a production quote: its grid of extracted job
// orders, the filters, and the confirmation that writes the averages.
#include "joborders/windows/frmSqlComm1.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <cmath>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdNumerazione.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "lookup/windows/ElencoScheda.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
// Sizes in this file are written in twips, fifteen to a pixel, and divided as integers: 13000 / 15
// opens the dialog 866 pixels wide.
constexpr int kTwips = 15;
// Must equal the number of fixed captions in intestazione() and of fixed cells in EstraeComm().
// Value k of a line goes to column 8 + k, so a ninth fixed column needs this raised to 9.
constexpr int kPrimaValore = 8;  // the grid's first column of values

QComboBox* combo(QWidget* p, const char* name) {
  auto* c = new QComboBox(p);
  c->setObjectName(QString::fromLatin1(name));
  return c;
}
}  // namespace

frmSqlComm1::frmSqlComm1(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSqlComm1"));
  setWindowTitle(QStringLiteral("Calcolo valori medi lavorazioni"));
  auto* v = new QVBoxLayout(this);
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* b = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  const struct {
    const char* nome;
    const char* tip;
  } tools[] = {{"Estrae Comm.", "Estrae Commesse Evase ..."},
               {"Cancella", "Cancella il riferimento della Commessa selezionata ..."},
               {"Doc. Alleg.", "Attiva/disattiva Documenti Allegati ..."},
               {"Stampa", ""},
               {"Conferma", "Conferma (F2)"},
               {"Uscita", "Uscita (Esc)"}};
  // The ids simply follow the table, while the click handler and Modificabile() find a tool by its
  // name. A name changed here has to change in both of them too.
  int id = 0;
  for (const auto& t : tools) b->Add(id++, QString::fromUtf8(t.nome))->SetToolTipText(QString::fromUtf8(t.tip));
  // The job orders' attachments window is not in this build.
  b->Tools(QStringLiteral("Doc. Alleg."))->SetEnabled(false);
  v->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar21, &ActiveBar::ToolClick, this, [this](Tool* t) {
    const QString n = t->Name();
    if (n == QLatin1String("Estrae Comm."))
      EstraeComm();
    else if (n == QLatin1String("Cancella"))
      Cancella();
    else if (n == QLatin1String("Stampa")) {
      if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) == vbYes) StampaImmagine(this);
    } else if (n == QLatin1String("Conferma"))
      ConfMedie();
    else if (n == QLatin1String("Uscita"))
      hide();
  });
  Flex1 = new QTableWidget(0, 0, this);
  Flex1->setObjectName(QStringLiteral("Flex1"));
  Flex1->setFont(QFont(QStringLiteral("Courier New"), 8));
  Flex1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Flex1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Flex1->setSelectionMode(QAbstractItemView::SingleSelection);
  Flex1->verticalHeader()->hide();
  // The cell's position can be ignored because Cancella() works on the current row, which the
  // first press of the double click has already set.
  connect(Flex1, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Cancella(); });
  v->addWidget(Flex1, 1);
  auto* g = new QGridLayout;
  v->addLayout(g);
  Combo1 = combo(this, "Combo1");
  Combo2 = combo(this, "Combo2");
  Combo3 = combo(this, "Combo3");
  Combo5 = combo(this, "Combo5");
  Text2 = new TextBox(this, QStringLiteral("Text2"));
  Command2 = new QPushButton(QStringLiteral("..."), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  connect(Command2, &QPushButton::clicked, this, [] { SeekCF(QStringLiteral("C"), QStringLiteral("2101")); });
  MaskEdBox1 = ::Casella(this, QStringLiteral("MaskEdBox1"), Lettere(30));
  const auto lab = [this](const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  g->addWidget(lab("Label1", "da Anno"), 0, 0);
  g->addWidget(Combo1, 0, 1);
  g->addWidget(lab("Label2", "a Anno"), 0, 2);
  g->addWidget(Combo2, 0, 3);
  g->addWidget(lab("Label3", "Stato"), 0, 4);
  g->addWidget(Combo3, 0, 5);
  g->addWidget(lab("Label5", "C/NC"), 0, 6);
  g->addWidget(Combo5, 0, 7);
  g->addWidget(lab("Label4", "Cliente"), 1, 0);
  g->addWidget(Text2, 1, 1);
  g->addWidget(Command2, 1, 2);
  g->addWidget(lab("Label6", "Prodotto"), 1, 3);
  g->addWidget(MaskEdBox1, 1, 4, 1, 4);
  resize(13000 / kTwips, 7000 / kTwips);
}

// Hides the tools instead of disabling them, so "Doc. Alleg." comes back still disabled when the
// argument is true. The other three tools are not touched.
void frmSqlComm1::Modificabile(bool editabile) {
  Band* b = ActiveBar21->Bands(QStringLiteral("Principale"));
  for (const char* t : {"Estrae Comm.", "Cancella", "Doc. Alleg."}) b->Tools(QLatin1String(t))->SetVisible(editabile);
}

// Chiamante has to be set before this call: without it centri_ gets no rows, and the grid is left
// with the eight fixed columns and the two cost columns. The centres are worked out before
// intestazione(), which makes one column for each.
int frmSqlComm1::Form_Initialize() {
  ErrSection s(QStringLiteral("Sect. Form_Initialize()"));
  return s.run([&] {
    // The centres of the quote's working rows, in the order they first appear.
    QList<commesse::CentroMedie> righe;
    // Emptied first so that a second call does not add the same rows again. It takes one SQZ for
    // each working row read, and ConfMedie() later hands the list over to tell which rows to
    // write.
    sqz_.clear();
    if (Chiamante && Chiamante->DatMovvCtl->Recordset()) {
      db::Recordset& rs = *Chiamante->DatMovvCtl->Recordset();
      for (rs.MoveFirst(); rs.RecordCount() > 0 && !rs.Eof(); rs.MoveNext()) {
        righe.append({long(rs.Value(QStringLiteral("CODCENTRO")).toLongLong()), rs.Value(QStringLiteral("DESCRIZION")).toString()});
        sqz_.append(rs.Value(QStringLiteral("SQZ")).toLongLong());
      }
      // The loop has run the quote window's own recordset past its end, so it is put back on a
      // row. That is the first one, not the one that was current before.
      if (rs.RecordCount() > 0) rs.MoveFirst();
    }
    centri_ = commesse::CentriDelPreventivo(righe);
    QString db = QStringLiteral("COMMESSE");
    ELabAnnTbs(db, QStringLiteral("tbComm"));
    for (QComboBox* c : {Combo1, Combo2}) {
      c->clear();
      for (const QString& y : ListAnniTb)
        if (!y.trimmed().isEmpty()) c->addItem(y.trimmed());
      // Both boxes start on the newest year, so the range is a single year until the user widens
      // it.
      if (c->count() > 0) c->setCurrentIndex(0);
    }
    DizionCmbBx(10, 1, Combo3, true);
    // The state starts on the second entry of its list and the conformity on no entry at all.
    // EstraeComm() turns that index of -1 into Nessuna.
    if (Combo3->count() > 1) Combo3->setCurrentIndex(1);
    DizionCmbBx(15, 1, Combo5, true);
    Combo5->setCurrentIndex(-1);
    DizionForm(2, objectName(), this, QString());
    intestazione();
    return 0;
  });
}

// Rebuilds the columns and drops the grid's rows, but leaves righe_ alone, so a caller that
// refills the grid must replace righe_ as well. Two centres give 8 + 2 + 2 = 12 columns. A
// language other than Italian gets the English captions.
void frmSqlComm1::intestazione() {
  QStringList h = CodIso == QLatin1String("IT")
                      ? QStringList{QStringLiteral("Anno"), QStringLiteral("Num."), QStringLiteral("Cod.Cli."), QStringLiteral("Nominativo"),
                                    QStringLiteral("Inizio"), QStringLiteral("Fine"), QStringLiteral("Descrizione Prodotto"),
                                    QStringLiteral("Q.tà Rich.")}
                      : QStringList{QStringLiteral("Year"), QStringLiteral("Number"), QStringLiteral("Cod.Cus."), QStringLiteral("Nominative"),
                                    QStringLiteral("Start"), QStringLiteral("End"), QStringLiteral("Product Description"),
                                    QStringLiteral("Q.ty Req.")};
  for (const commesse::CentroMedie& c : centri_) h.append(c.descrizione);
  // The company's own caption wins; an empty or absent setting falls back to the dictionary's
  // text.
  const QString medio = CommConfig.value(18).isEmpty() ? DizionMsg(1385) : CommConfig.value(18);
  const QString vari = CommConfig.value(19).isEmpty() ? DizionMsg(1386) : CommConfig.value(19);
  h << medio << vari;
  Flex1->setRowCount(0);
  Flex1->setColumnCount(int(h.size()));
  Flex1->setHorizontalHeaderLabels(h);
}

// The years are compared by their place in the lists. With 2024 at index 0 and 2022 at index 2,
// from 2022 to 2024 passes (2 is not below 0), while from 2024 to 2022 is refused (0 is below 2).
void frmSqlComm1::EstraeComm() {
  // The lists run newest first: a from-year further down is the earlier one.
  if (Combo1->currentIndex() < Combo2->currentIndex()) {
    MsgBox(DizionMsg(269), vbInformation, kMorvo);
    return;
  }
  commesse::FiltroMedie f;
  f.prodotto = MaskEdBox1->ClipText().trimmed();
  f.stato = Combo3->currentText().trimmed();
  f.cnc = Combo5->currentIndex() == 0   ? commesse::FiltroMedie::Conformita::Prima
          : Combo5->currentIndex() == 1 ? commesse::FiltroMedie::Conformita::Seconda
                                        : commesse::FiltroMedie::Conformita::Nessuna;
  f.testoConforme = ElabLingArtTesto(15, 0);
  f.testoNonConforme = ElabLingArtTesto(15, 1);
  // An empty box and a text that is not a number both reach the filter as 0.
  f.cliente = Text2->Text().trimmed().toLong();
  commesse::EsitoMedie out;
  Risposte risposte;
  // A refusal ends it; a failure keeps the lines read before it, told after them.
  OpzioniChiedi chiedi;
  chiedi.mostra = false;
  // The return value is not used here: what out holds afterwards decides whether the grid is
  // replaced.
  ChiediERipeti(risposte, out, [&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    return commesse::EstraeComm(*Catalogo::Commesse().connessione(), ContestoDaGlobali(), Combo1->currentText(),
                                Combo2->currentText(), f, centri_, out);
  }, chiedi);
  // Leaving before intestazione() keeps the lines of the previous extraction, both in the grid and
  // in righe_.
  if (out.rifiutato()) {
    MostraEsito(out);
    return;
  }
  intestazione();
  // The grid has just been emptied and is filled in the order of this list, so grid row i is
  // righe_[i]. Cancella() depends on that match, which sorting the grid alone would break.
  righe_ = out.righe;
  const int n = int(centri_.size());
  for (const commesse::RigaMedie& r : righe_) {
    const int i = Flex1->rowCount();
    Flex1->insertRow(i);
    const QStringList celle{r.anno,
                            QString::number(r.numeroDoc),
                            QString::number(r.codiceCF),
                            r.nominativo,
                            Format(r.inizio, QStringLiteral("##-##-##")),
                            Format(r.fine, QStringLiteral("##-##-##")),
                            r.prodotto,
                            // A whole quantity without a dangling decimal separator.
                            Format(r.qtaProd, r.qtaProd == std::trunc(r.qtaProd) ? QStringLiteral("#,##0")
                                                                                 : QStringLiteral("#,##0.##"))};
    for (int c = 0; c < celle.size(); ++c) Flex1->setItem(i, c, new QTableWidgetItem(celle[c]));
    // One value for each centre and then the two cost figures: with three centres k runs from 0 to
    // 4 and fills columns 8 to 12. A line with fewer values leaves its last cells empty.
    for (int k = 0; k < n + 2 && k < r.valori.size(); ++k)
      Flex1->setItem(i, kPrimaValore + k, new QTableWidgetItem(Format(r.valori[k], QStringLiteral("#,##0.00"))));
  }
  MostraEsito(out);
  Flex1->setFocus();
}

void frmSqlComm1::Cancella() {
  if (Flex1->rowCount() == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  // With no current row currentRow() gives -1, and the first line is taken.
  const int r = std::max(0, Flex1->currentRow());
  Flex1->removeRow(r);
  // The averages are made from righe_, not from the grid, so a line taken out of the grid alone
  // would still count in them.
  if (r < righe_.size()) righe_.removeAt(r);
  if (Flex1->rowCount() > 0) Flex1->setCurrentCell(0, 0);
}

// Hands the lines still in righe_ to the engine, which writes through the quote window's own
// connection. If that does not return 0 the dialog stays open with its lines, so the user can try
// again or leave.
void frmSqlComm1::ConfMedie() {
  if (righe_.isEmpty()) {
    MsgBox(DizionMsg(145), vbInformation, kMorvo);
    return;
  }
  if (MsgBox(DizionMsg(683), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  commesse::EsitoConfMedie out;
  Risposte risposte;
  // The refusal or the failure told once the transaction has ended.
  if (ChiediERipeti(risposte, out, [&] {
        PointerGuard hourglass(PointerGuard::Hourglass);
        return commesse::ConfMedie(*Chiamante->ConnessioneScheda(), ContestoDaGlobali(), Chiamante->Tabelle(),
                                   Chiamante->NumeroScheda(), sqz_, centri_, righe_, RicarScon, out);
      }) != 0)
    return;
  // The quote's rows and header as now saved; its totals wait for the recalculation.
  ErrSection s(QStringLiteral("Sect. ConfMedie()"));
  // The result is not used: the averages are already written by now, so the recalculation mark and
  // the closing follow whatever the reload gives.
  s.run([&] {
    if (const auto& rs = Chiamante->DatMovvCtl->Recordset()) rs->Requery();
    if (const auto& h = Chiamante->DatMovCtl->Recordset()) {
      h->Resync();
      Chiamante->DatMovCtl->RefreshBound();
    }
    return 0;
  });
  Chiamante->SegnaRicalcolo(true);
  hide();
}

void frmSqlComm1::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    ConfMedie();
    return;
  }
  // Handled here so that Escape hides the dialog as "Uscita" does; QDialog's own handling would
  // call reject().
  if (e->key() == Qt::Key_Escape) {
    hide();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Keeps 2110 / 15 = 140 pixels for the toolbar and the filters: at a height of 600 the grid's
// minimum is 460. Below 240 the floor of 100 applies.
void frmSqlComm1::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  Flex1->setMinimumHeight(std::max(100, height() - 2110 / kTwips));
}
