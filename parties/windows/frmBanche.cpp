#include "parties/windows/frmBanche.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
const QString kNuovaBanca = QStringLiteral("Nuova Banca");

}  // namespace

frmBanche::frmBanche(QWidget* parent) : ElencoScheda(parent), elenco_(ElencoDelPaese(CodIso)), scheda_(nullptr) {
  setObjectName(QStringLiteral("frmBanche"));
  setWindowTitle(QStringLiteral("Banche"));
  setMinimumSize(12540 / 15, 7500 / 15);
  const bool italy = elenco_.codiceBanca == QLatin1String("ABI");
  ActiveBarPrc = Barra(QStringLiteral("ActiveBarPrc"), {{0, "Nuova Banca", "Nuova Banca", "Crea"},
                                                        {1, "Cancella"},
                                                        {2, "Stampa"},
                                                        {3, "Uscita", nullptr, "Uscita (Esc)"}});
  QWidget *list, *card;
  Schede(list, card);

  auto* lv = new QVBoxLayout(list);
  MaskEdBox1 = Casella(list, QStringLiteral("MaskEdBox1"), Lettere(50));
  MaskEdBox13 = Casella(list, QStringLiteral("MaskEdBox13"), Lettere(50));
  MaskEdBox2 = Casella(list, QStringLiteral("MaskEdBox2"), italy ? QStringLiteral("#####") : QStringLiteral(">&&&&&&&&&"));
  MaskEdBox3 = Casella(list, QStringLiteral("MaskEdBox3"), italy ? QStringLiteral("#####") : QStringLiteral(">&&&&&&&&&&&"));
  dat_ = new DataControl(list, QStringLiteral("DatBanc"));
  GridBanc = new DataGrid(list, QStringLiteral("GridBanc"));
  GridBanc->SetColumns({GridColumn::Of(QStringLiteral("Nominativo"), QStringLiteral("BANCA"), 3600),
                        GridColumn::Of(italy ? QStringLiteral("A b i") : QStringLiteral("R N"), elenco_.codiceBanca, italy ? 800 : 1200),
                        GridColumn::Of(italy ? QStringLiteral("C a b") : QStringLiteral("S W I F T"), elenco_.codiceSportello,
                                       italy ? 800 : 1200),
                        GridColumn::Of(QStringLiteral("Sportello"), QStringLiteral("SPORTELLO"), 3000),
                        GridColumn::Of(QStringLiteral("Città"), QStringLiteral("CITTA"), 2000),
                        GridColumn::Of(QStringLiteral("Cap"), QStringLiteral("CAP"), 700),
                        GridColumn::Of(QStringLiteral("Prov."), QStringLiteral("PV"), 500)});
  GridBanc->SetDataSource(dat_);
  auto* searches = new RicercheSopra(list, GridBanc);
  searches->Aggiungi(MaskEdBox1, QStringLiteral("BANCA"));
  searches->Aggiungi(MaskEdBox2, elenco_.codiceBanca);
  searches->Aggiungi(MaskEdBox3, elenco_.codiceSportello);
  searches->Aggiungi(MaskEdBox13, QStringLiteral("SPORTELLO"));
  lv->addWidget(searches);
  lv->addWidget(GridBanc, 1);
  lv->addWidget(dat_);
  scheda_ = SchedaElenco(dat_);
  scheda_.Su([this] { return elenco_.tabella; }, QStringLiteral("SQZ"));
  Lista(dat_, GridBanc, &scheda_);
  ScegliConF2();
  for (MaskEdBox* s : {MaskEdBox1, MaskEdBox13, MaskEdBox2, MaskEdBox3}) s->installEventFilter(this);

  auto* g = new QGridLayout(card);
  name_ = Casella(card, QStringLiteral("MaskEdBox4"), Lettere(60));
  MaskEdBox5 = Casella(card, QStringLiteral("MaskEdBox5"));
  MaskEdBox6 = Casella(card, QStringLiteral("MaskEdBox6"), QStringLiteral("#####"));
  MaskEdBox7 = Casella(card, QStringLiteral("MaskEdBox7"));
  MaskEdBox8 = Casella(card, QStringLiteral("MaskEdBox8"), QStringLiteral(">&&"));
  abi_ = Casella(card, QStringLiteral("MaskEdBox9"), italy ? QStringLiteral("#####") : QStringLiteral(">&&&&&&&&&"));
  cab_ = Casella(card, QStringLiteral("MaskEdBox10"), italy ? QStringLiteral("#####") : QStringLiteral(">&&&&&&&&&&&"));
  MaskEdBox11 = Casella(card, QStringLiteral("MaskEdBox11"));
  const int row = Righe(g, {{"Nominativo", name_, QStringLiteral("BANCA")},
                            {"Indirizzo", MaskEdBox5, QStringLiteral("INDIRIZZO")},
                            {"Cap", MaskEdBox6, QStringLiteral("CAP")},
                            {"Città", MaskEdBox7, QStringLiteral("CITTA")},
                            {"Prov.", MaskEdBox8, QStringLiteral("PV")},
                            {italy ? "A b i" : "R N", abi_, elenco_.codiceBanca},
                            {italy ? "C a b" : "S W I F T", cab_, elenco_.codiceSportello},
                            {"Sportello", MaskEdBox11, QStringLiteral("SPORTELLO")}});
  g->setRowStretch(row, 1);
}

void frmBanche::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (Manutenzione()) return;
  for (const char* t : {"Cancella", "Stampa", "Uscita"}) Strumento(t)->SetVisible(false);
  Tool* first = Strumento("Nuova Banca");
  first->SetToolTipText(QString());
  first->SetCaption(DizionMsg(953));
  Figure({"Nuova Banca,Select"});
  MaskEdBox1->setFocus();
}

// ---- Searches ---------------------------------------------------------------------------------

void frmBanche::AttivaSql() {
  if (SSTab1->currentIndex() != 0) return;
  ErrSection s(QStringLiteral("Sect. AttivaSql()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    VrfApici(*MaskEdBox1);
    VrfApici(*MaskEdBox13);
    CondizioneSql q = RicercaBanche(elenco_, MaskEdBox1->text(), MaskEdBox13->text(), MaskEdBox2->ClipText(),
                                    MaskEdBox3->ClipText(), ContestoDaGlobali());
    QString none;
    QueryDB2(dat_, QString(), q.sql, none, q.params);
    return 0;
  });
}

// ---- Tools ------------------------------------------------------------------------------------

void frmBanche::ToolClick(Tool* tool) {
  const QString name = tool->Name();
  if (tool->Id() == 0) {
    if (tool->Caption() == kNuovaBanca)
      NuovaBanca();
    else
      Conferma();
  } else if (name == QLatin1String("Cancella")) {
    Cancella();
  } else if (name == QLatin1String("Stampa")) {
    StampaFinestra();
  } else if (name == QLatin1String("Uscita")) {
    Esci();
  }
}

int frmBanche::NuovaBanca() {
  if (!Manutenzione() || SchedaAperta()) return -1;
  ErrSection s(QStringLiteral("Sect. NuovaBanca()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const QVariant sqz = ::NuovaBanca(*Catalogo::Dizionari().connessione(), elenco_, ContestoDaGlobali());
    scheda_.NuovaRiga(sqz);
    // The row the insert gave, and no other workstation's.
    CondizioneSql q = BancaSola(elenco_, sqz);
    QString none;
    if (QueryDB2(dat_, QString(), q.sql, none, q.params) != 0) return -1;
    if (!dat_->Recordset() || dat_->Recordset()->RecordCount() == 0) return -1;
    if (!ApriSchedaNuova()) return -1;
    name_->setFocus();
    name_->setSelection(0, 60);
    return 0;
  });
}

int frmBanche::Cancella() {
  if (!Manutenzione() || SchedaAperta()) return -1;
  if (!RigaScelta()) return -1;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  const bool all = MsgBox(DizionMsg(496), vbYesNo | vbQuestion, kMorvo) == vbYes;
  ErrSection s(QStringLiteral("Sect. Cancella()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const auto& rs = dat_->Recordset();
    CancellaBanca(*Catalogo::Dizionari().connessione(), elenco_, rs->Value(QStringLiteral("SQZ")),
                  rs->Value(elenco_.codiceBanca).toString(), all);
    dat_->Refresh();
    const auto& after = dat_->Recordset();
    if (after && after->RecordCount() > 0) after->MoveFirst();
    return 0;
  });
}

bool frmBanche::CancellaNuovo() {
  // The branch alone, by the key its insert gave; the list back on what it showed.
  return scheda_.CancellaNuova([this](const QVariant& sqz) {
    CancellaBanca(*Catalogo::Dizionari().connessione(), elenco_, sqz, QString(), false);
    return 0;
  });
}

void frmBanche::Strumenti(bool scheda) {
  for (const char* t : {"Nuova Banca", "Cancella", "Stampa"}) Strumento(t)->SetEnabled(!scheda || !Manutenzione());
}

// ---- Events ---------------------------------------------------------------------------------------

bool frmBanche::eventFilter(QObject* o, QEvent* e) {
  auto* box = qobject_cast<MaskEdBox*>(o);
  if (e->type() == QEvent::FocusOut && (box == MaskEdBox1 || box == MaskEdBox13 || box == MaskEdBox2 || box == MaskEdBox3)) {
    if (box->DataChanged() || box->isModified()) {
      box->setModified(false);
      box->SetDataChanged(false);
      AttivaSql();
    }
    return false;
  }
  return ElencoScheda::eventFilter(o, e);
}

void VisBanche(frmBanche* frm) {
  // The opener's maintenance mode writes nothing back.
  db::Recordset none;
  SeekBanche(frm, QStringLiteral("0"), QString(), none, QString(), QString(), QString());
}
