/*
 * Shows and edits the purchase prices of one article directly in the caller's recordset. VisSeekAQ
 * gives that record to DatArticol, opens the warehouse counters on DatArt, runs the window modally
 * and deletes it. Two rows of boxes serve four lists: the scroll bar's position picks the columns,
 * and ElabVScroll1 rebinds the boxes to them. Lascia checks a field being left and writes it to
 * the record; if prices depend on it, Ridis then reads both rows from the record, recomputes them
 * and writes back what differs. Tag holds the read-only state and must be set before the first
 * ElabVScroll1.
 */
#include "articles/windows/frmSeekAQ.h"

#include <QGridLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "articles/engine/MdSatellitiArt.h"
#include "articles/engine/MdSchedeArt.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

const QString kPercentuali = QStringLiteral("#,##0.00");

// The columns of the two rows for the lists shown: threshold, list price, three
// discounts, net.
struct Colonne {
  // The index is shared with Su, Giu and the pointer arrays in leggi and scrivi, so a change of
  // order must be made in all of them. A null name stands for a column the list does not have.
  const char* c[6];
};
// List 1 has no threshold column. The numbering of the discounts is not regular: for lists 1 to 4
// the second discount runs from SCONTO200 to SCONTO203 and the third from SCONTO204 to SCONTO207.
constexpr Colonne kSu12{{nullptr, "PREZZ_LIST", "SCONTO", "SCONTO200", "SCONTO204", "PREZZ_ACQU"}};
constexpr Colonne kGiu12{{"ACQ2B", "PREZZ_LIS2", "SCONTO2", "SCONTO201", "SCONTO205", "PREZZ_ACQ2"}};
constexpr Colonne kSu34{{"ACQ3B", "PREZZ_LIS3", "SCONTO3", "SCONTO202", "SCONTO206", "PREZZ_ACQ3"}};
constexpr Colonne kGiu34{{"ACQ4B", "PREZZ_LIS4", "SCONTO4", "SCONTO203", "SCONTO207", "PREZZ_ACQ4"}};

// A box as wide as the design draws it (in twips).
MaskEdBox* casella(QWidget* parent, const QString& name, int width) {
  auto* b = Casella(parent, name);
  // Fifteen twips make one pixel at 96 dots per inch, so a width of 900 gives 60 pixels.
  b->setMinimumWidth(width / 15);
  return b;
}

MaskEdBox* numero(QWidget* parent, const QString& name, int chars, int width) {
  auto* b = CasellaNumero(parent, name, chars);
  b->setMinimumWidth(width / 15);
  return b;
}

// List 1 gets a bare equals sign because it has no threshold; the others read as "from this
// quantity up". List 2 gives "2° > =", or "2  > =" with the degree sign left out for the US and
// English.
QString etichetta(int list) {
  const bool plain = CodIso == QLatin1String("US") && DizUtente == QLatin1String("English");
  return QString::number(list) + (plain ? QStringLiteral(" ") : QStringLiteral("°")) +
         (list == 1 ? QStringLiteral("    =") : QStringLiteral(" > ="));
}

RigaAcquisto leggi(const db::Recordset& rs, const Colonne& c) {
  RigaAcquisto r;
  // The pointers follow the column order of Colonne. A null column is skipped, so for list 1 the
  // threshold keeps the value RigaAcquisto starts with.
  QVariant* v[6] = {&r.soglia, &r.listino, &r.sconto1, &r.sconto2, &r.sconto3, &r.netto};
  for (int i = 0; i < 6; ++i)
    if (c.c[i]) *v[i] = rs.Value(QLatin1String(c.c[i]));
  return r;
}

void scrivi(db::Recordset& rs, const Colonne& c, const RigaAcquisto& r) {
  const QVariant* v[6] = {&r.soglia, &r.listino, &r.sconto1, &r.sconto2, &r.sconto3, &r.netto};
  // Starts at 1 because the threshold is typed, not computed; this also keeps the null name of
  // list 1 from being used as a column.
  for (int i = 1; i < 6; ++i) {
    const QString col = QLatin1String(c.c[i]);
    // Null and zero count as different here: a null discount that comes back as 0 is written,
    // while 0 against 0 is not.
    const QVariant old = rs.Value(col);
    // Only what changes: a recompute that finds the record right leaves it as it is.
    if (old.isNull() != v[i]->isNull() || (!old.isNull() && old.toDouble() != v[i]->toDouble())) rs.SetValue(col, *v[i]);
  }
}

}  // namespace

frmSeekAQ::frmSeekAQ(QWidget* parent) : ElencoScheda(parent) {
  setObjectName(QStringLiteral("frmSeekAQ"));
  setWindowTitle(QStringLiteral("Acquisto +++"));
  ActiveBarPrc = Barra(QStringLiteral("ActiveBarPrc"), {{0, "Stampa"}, {1, "Uscita", nullptr, "Uscita (Esc)"}});
  QVBoxLayout* top = Cornice();
  DatArticol = new DataControl(this, QStringLiteral("DatArticol"));
  DatArt = new DataControl(this, QStringLiteral("DatArt"));
  DatArticol->hide();
  DatArt->hide();
  SchedaSola(DatArticol);

  auto* f1 = new QGroupBox(QStringLiteral(" Ultimi Movimenti ... "), this);
  f1->setObjectName(QStringLiteral("Frame1"));
  auto* g1 = new QGridLayout(f1);
  MaskEdBox1 = numero(f1, QStringLiteral("MaskEdBox1"), 6, 900);
  MaskEdBox1->setToolTip(QStringLiteral("Ultimo fornitore di carico"));
  MaskEdBox2 = casella(f1, QStringLiteral("MaskEdBox2"), 900);
  MaskEdBox3 = casella(f1, QStringLiteral("MaskEdBox3"), 900);
  MaskEdBox4 = numero(f1, QStringLiteral("MaskEdBox4"), 16, 1400);
  MaskEdBox4->setToolTip(QStringLiteral("Ultimo Prezzo di Acquisto (viene modificato automaticamente)"));
  MaskEdBox5 = casella(f1, QStringLiteral("MaskEdBox5"), 900);
  MaskEdBox5->SetMask(QStringLiteral("##-##-##"));
  MaskEdBox5->setToolTip(QStringLiteral("Ultimo aggiornamento (listini vendita o ...)"));
  MaskEdBox6 = casella(f1, QStringLiteral("MaskEdBox6"), 900);
  MaskEdBox6->SetMask(QStringLiteral("##-##-##"));
  // The counters' dates are shown as the other dates are.
  for (MaskEdBox* m : {MaskEdBox2, MaskEdBox3}) {
    // These two come from the counters and not from the article, hence read-only.
    m->SetMask(QStringLiteral("##-##-##"));
    m->setReadOnly(true);
  }
  g1->addWidget(new QLabel(QStringLiteral("Codice Fornitore"), f1), 0, 0);
  g1->addWidget(MaskEdBox1, 0, 1);
  g1->addWidget(new QLabel(QStringLiteral("Data Carico ... Data Scarico"), f1), 0, 2);
  g1->addWidget(MaskEdBox2, 0, 3);
  g1->addWidget(MaskEdBox3, 0, 4);
  g1->addWidget(new QLabel(QStringLiteral("Ultimo Prezzo Acquisto"), f1), 1, 0);
  g1->addWidget(MaskEdBox4, 1, 1);
  g1->addWidget(new QLabel(QStringLiteral("Ultimo Aggiornamento - Scadenza"), f1), 1, 2);
  g1->addWidget(MaskEdBox5, 1, 3);
  g1->addWidget(MaskEdBox6, 1, 4);
  top->addWidget(f1);

  auto* f2 = new QGroupBox(this);
  f2->setObjectName(QStringLiteral("Frame2"));
  auto* g2 = new QGridLayout(f2);
  const char* heads[] = {"", "Soglia", "Listino", "Sc.% ...", "2°Sc.", "3°Sc.", "Acquisto", "Totale + Iva"};
  for (int c = 0; c < 8; ++c) g2->addWidget(new QLabel(QString::fromUtf8(heads[c]), f2), 0, c);
  Label1 = new QLabel(f2);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(f2);
  Label2->setObjectName(QStringLiteral("Label2"));
  g2->addWidget(Label1, 1, 0);
  g2->addWidget(Label2, 2, 0);
  for (int i = 0; i < 6; ++i) {
    const bool pct = i >= 2 && i <= 4;
    // The names follow the row: MaskEdBox10 to 15 above and MaskEdBox20 to 25 below, with the
    // totals taking 16 and 26. Indexes 2 to 4 are the discounts, which get narrower boxes and two
    // decimals.
    Su[i] = numero(f2, QStringLiteral("MaskEdBox%1").arg(10 + i), pct ? 8 : 16, pct ? 700 : 1300);
    Giu[i] = numero(f2, QStringLiteral("MaskEdBox%1").arg(20 + i), pct ? 8 : 16, pct ? 700 : 1300);
    if (pct) {
      Su[i]->setProperty("Format", kPercentuali);
      Giu[i]->setProperty("Format", kPercentuali);
    }
    g2->addWidget(Su[i], 1, i + 1);
    g2->addWidget(Giu[i], 2, i + 1);
  }
  // The net price is a result of Ridis, so it can't be typed.
  Su[5]->setReadOnly(true);
  Giu[5]->setReadOnly(true);
  Totale1 = numero(f2, QStringLiteral("MaskEdBox16"), 16, 1300);
  Totale2 = numero(f2, QStringLiteral("MaskEdBox26"), 16, 1300);
  Totale1->setReadOnly(true);
  Totale2->setReadOnly(true);
  // Tab goes along a list's row, left to right, then to the next list's row; the
  // computed boxes are only read.
  QList<QWidget*> order;
  for (MaskEdBox* const* row : {Su, Giu})
    for (int i = 0; i < 5; ++i) order << row[i];
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  for (MaskEdBox* m : {Su[5], Giu[5], Totale1, Totale2}) m->setFocusPolicy(Qt::ClickFocus);
  g2->addWidget(Totale1, 1, 7);
  g2->addWidget(Totale2, 2, 7);
  VScroll1 = new QScrollBar(Qt::Vertical, f2);
  VScroll1->setObjectName(QStringLiteral("VScroll1"));
  // Position 1 shows lists 1 and 2, position 2 shows lists 3 and 4. Setting the range moves the
  // bar from 0 to 1 and emits valueChanged; the signal is connected only at the end of the
  // constructor, so nothing is rebound while there is no record yet.
  VScroll1->setRange(1, 2);
  VScroll1->setPageStep(1);
  g2->addWidget(VScroll1, 1, 8, 2, 1);
  Valuta = numero(f2, QStringLiteral("MaskEdBox30"), 12, 900);
  g2->addWidget(new QLabel(QStringLiteral("Valuta"), f2), 3, 5);
  g2->addWidget(Valuta, 3, 6);
  top->addWidget(f2);

  auto* f3 = new QGroupBox(QStringLiteral("Parametri integrativi per calcolare listini di vendita"), this);
  f3->setObjectName(QStringLiteral("Frame3"));
  auto* g3 = new QGridLayout(f3);
  Ric1 = numero(f3, QStringLiteral("MaskEdBox31"), 8, 800);
  Ric1->setToolTip(QStringLiteral("... 1° Ricarico % aggiunto a ''Ultimo P. Acq.'' per ..."));
  Ric2 = numero(f3, QStringLiteral("MaskEdBox32"), 8, 800);
  Ric2->setToolTip(QStringLiteral("... 2° Ricarico % aggiunto a ''Ultimo P. Acq.'' per ..."));
  ValAgg = numero(f3, QStringLiteral("MaskEdBox33"), 16, 1200);
  ValAgg->setToolTip(QStringLiteral("... valore aggiunto a ''Ultimo P. Acq.'' per ..."));
  g3->addWidget(Ric1, 0, 0);
  g3->addWidget(Ric2, 0, 1);
  g3->addWidget(ValAgg, 0, 2);
  top->addWidget(f3);

  auto* f4 = new QGroupBox(QStringLiteral("Parametri integrativi di movim. (Valore 1 e 2)"), this);
  f4->setObjectName(QStringLiteral("Frame4"));
  auto* g4 = new QGridLayout(f4);
  Valore1 = numero(f4, QStringLiteral("MaskEdBox34"), 16, 1200);
  Valore2 = numero(f4, QStringLiteral("MaskEdBox35"), 16, 1200);
  g4->addWidget(Valore1, 0, 0);
  g4->addWidget(Valore2, 0, 1);
  top->addWidget(f4);

  auto* g5 = new QGridLayout;
  Riordino = numero(this, QStringLiteral("MaskEdBox36"), 14, 1200);
  Scorta = numero(this, QStringLiteral("MaskEdBox37"), 14, 1200);
  Approvv = numero(this, QStringLiteral("MaskEdBox38"), 4, 600);
  g5->addWidget(new QLabel(QStringLiteral("Q.tà Riordino"), this), 0, 0);
  g5->addWidget(Riordino, 0, 1);
  g5->addWidget(new QLabel(QStringLiteral("Scorta Minima ........ Approvv. gg."), this), 0, 2);
  g5->addWidget(Scorta, 0, 3);
  g5->addWidget(Approvv, 0, 4);
  top->addLayout(g5);

  // The boxes with a fixed column. Su and Giu are missing here because their columns change with
  // the scroll bar and are bound in ElabVScroll1.
  const struct {
    MaskEdBox* b;
    const char* field;
  } bound[] = {{MaskEdBox1, "CODICE_CF"}, {MaskEdBox4, "PREZZ_VEN1"}, {MaskEdBox5, "DATA_ACQUI"}, {MaskEdBox6, "DATA_SCAD"},
               {Valuta, "VALUTA"},        {Ric1, "LSTRIC1"},         {Ric2, "LSTRIC2"},          {ValAgg, "LSTVAL"},
               {Valore1, "VALORE1"},      {Valore2, "VALORE2"},      {Riordino, "QUANT_RIOR"},   {Scorta, "SCORTA_MIN"},
               {Approvv, "TEMP_APPRV"}};
  for (const auto& c : bound) c.b->SetDataSource(DatArticol, QLatin1String(c.field));
  MaskEdBox2->SetDataSource(DatArt, QStringLiteral("DATA_ULTCR"));
  MaskEdBox3->SetDataSource(DatArt, QStringLiteral("DATA_ULTSC"));
  for (MaskEdBox* m : Campi()) Campo(m);
  connect(VScroll1, &QScrollBar::valueChanged, this, [this] { ElabVScroll1(); });
}

// The boxes passed to Campo in the constructor: the fixed fields of the article and the first five
// boxes of both rows. The net prices, the totals and the two counter dates are left out.
QList<MaskEdBox*> frmSeekAQ::Campi() const {
  QList<MaskEdBox*> l{MaskEdBox1, MaskEdBox4, MaskEdBox5, MaskEdBox6, Valuta, Ric1, Ric2, ValAgg, Valore1, Valore2, Riordino, Scorta, Approvv};
  for (int i = 0; i < 5; ++i) l << Su[i] << Giu[i];
  return l;
}

// True for the boxes whose change calls for a new run of Ridis. The loop starts at 1, since a
// threshold only says from which quantity a list applies; index 5 is itself computed.
bool frmSeekAQ::ricalcola(MaskEdBox* m) const {
  for (int i = 1; i < 5; ++i)
    if (m == Su[i] || m == Giu[i]) return true;
  return m == Valuta || m == MaskEdBox4 || m == Ric1 || m == Ric2 || m == ValAgg || m == Valore1 || m == Valore2;
}

void frmSeekAQ::ElabVScroll1() {
  ErrSection s(QStringLiteral("Sect. ElabVScroll1()"));
  s.run([&] {
    // Must come before the rebinding: a value still in a box belongs to the column the box is
    // bound to now, and after the switch it would count for another list.
    DatArticol->CommitBound();
    const bool l34 = Liste34();
    const Colonne& su = l34 ? kSu34 : kSu12;
    const Colonne& giu = l34 ? kGiu34 : kGiu12;
    for (int i = 0; i < 6; ++i) {
      // An empty column name leaves the threshold box of list 1 without a field; Lascia lets such
      // a box go unchecked, and the box is hidden below.
      Su[i]->SetDataSource(DatArticol, su.c[i] ? QLatin1String(su.c[i]) : QString());
      Giu[i]->SetDataSource(DatArticol, QLatin1String(giu.c[i]));
    }
    Su[0]->setVisible(l34);
    Label1->setText(etichetta(l34 ? 3 : 1));
    Label2->setText(etichetta(l34 ? 4 : 2));
    // The boxes must show the new columns before Ridis, which begins by committing them to the
    // record.
    DatArticol->RefreshBound();
    Ridis();
    return 0;
  });
}

// Works from the record and not from the box texts: commit, read both rows, recompute, write back,
// refresh. On a read-only card the recompute is skipped and the totals come from the net prices as
// stored. Without a record it does nothing.
void frmSeekAQ::Ridis() {
  ErrSection s(QStringLiteral("Sect. Ridis()"));
  s.run([&] {
    const auto& rs = DatArticol->Recordset();
    if (!rs || !rs->IsOpen() || rs->RecordCount() == 0) return 0;
    DatArticol->CommitBound();
    const bool l34 = Liste34();
    const Colonne& cs = l34 ? kSu34 : kSu12;
    const Colonne& cg = l34 ? kGiu34 : kGiu12;
    RigaAcquisto su = leggi(*rs, cs), giu = leggi(*rs, cg);
    if (!SolaLettura()) {
      // The number of decimals is accepted from 2 to 6 and is otherwise 2, so a setting of 0 or 8
      // gives 2.
      RidisAcquisto(su, giu, l34, CnfNumDecD >= 2 && CnfNumDecD <= 6 ? CnfNumDecD : 2);
      scrivi(*rs, cs, su);
      scrivi(*rs, cg, giu);
      DatArticol->RefreshBound();
    }
    const double fattore = rs->Value(QStringLiteral("VALUTA")).toDouble();
    const double iva = rs->Value(QStringLiteral("PERC_IVA")).toDouble();
    // A null net price counts as 0 in the total. The totals have no column and are only shown.
    Totale1->ShowValue(TotaleIvato(su.netto.toDouble(), fattore, iva));
    Totale2->ShowValue(TotaleIvato(giu.netto.toDouble(), fattore, iva));
    return 0;
  });
}

bool frmSeekAQ::Lascia(QWidget* field) {
  auto* m = qobject_cast<MaskEdBox*>(field);
  const auto& rs = DatArticol->Recordset();
  // Nothing to check for a box without a column, a box bound to the counters, a read-only card or
  // an empty recordset: the focus may move on.
  if (!m || m->DataField().isEmpty() || !rs || !rs->IsOpen() || rs->RecordCount() == 0 || SolaLettura() ||
      m->DataSource() != DatArticol)
    return true;
  if (!m->DataChanged()) return true;
  bool ok = true;
  ErrSection s(QStringLiteral("Sect. LostFocus()"));
  s.run([&] {
    // An empty date is accepted; anything typed has to pass VrfData.
    if (m == MaskEdBox5 || m == MaskEdBox6) {
      if (!m->ClipText().trimmed().isEmpty() && !VrfData(*m, false, 0, 0)) ok = false;
    } else if (m->ClipText().trimmed().isEmpty() && m->NumberWidth > 0) {
      // A number cleared is a zero (no discount, no price), as the box then shows it.
      const QString fmt = m->property("Format").toString();
      m->SetText(fmt.isEmpty() ? QStringLiteral("0") : Format(0, fmt));
    } else if (VrfNum(*m, rs->Value(m->DataField())) != 0) {
      ok = false;
    }
    if (!ok) return 0;
    // The value must be in the record before Ridis, which takes its figures from there. The plain
    // fields, such as dates and reorder data, stop after this step.
    RegistraCampo(DatArticol, m);
    if (ricalcola(m)) Ridis();
    return 0;
  });
  if (!ok) m->setFocus();
  return ok;
}

void frmSeekAQ::applicaSolaLettura() {
  for (QWidget* c : findChildren<QWidget*>()) {
    // Group boxes are passed over because disabling a parent disables its children as well, and
    // the scroll bar because lists 3 and 4 must remain reachable on a read-only card.
    if (qobject_cast<QLabel*>(c) || qobject_cast<QGroupBox*>(c) || c == VScroll1 || c->inherits("QToolBar") || c->inherits("QToolButton"))
      continue;
    c->setEnabled(false);
  }
  // What only shows stays readable, to be copied.
  for (MaskEdBox* m : findChildren<MaskEdBox*>())
    if (m->isReadOnly()) m->setEnabled(true);
}

void frmSeekAQ::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (SolaLettura()) applicaSolaLettura();
  Ridis();
}

void frmSeekAQ::ToolClick(Tool* tool) {
  if (tool->Name() == QLatin1String("Stampa")) {
    StampaFinestra();
  } else if (tool->Name() == QLatin1String("Uscita")) {
    Esci();
  }
}

void frmSeekAQ::RegistraScheda() {
  if (!SolaLettura()) DatArticol->CommitBound();
}

void VisSeekAQ(frmSeekAQ* w, std::shared_ptr<db::Recordset> record, const QString& suffix, bool editable) {
  // Becomes null if the window is destroyed while it is shown, so that neither the closing of the
  // counters nor the delete at the end touches a dead object.
  QPointer<frmSeekAQ> form(w);
  ErrSection s(QStringLiteral("Sect. ActiveBar23_ToolClick()"));
  s.run([&] {
    w->setWindowTitle(DizionMsg(1116) + QStringLiteral(" +++"));
    // Before ElabVScroll1, whose Ridis would otherwise recompute and write into a record that is
    // not being edited.
    if (!editable) w->Tag = QStringLiteral("(Sola lettura)");
    QString none;
    for (MaskEdBox* m : {w->MaskEdBox4, w->Su[1], w->Su[5], w->Giu[1], w->Giu[5], w->Totale1, w->Totale2, w->ValAgg, w->Valore1,
                         w->Valore2})
      GestNumDecD(m, none);
    for (MaskEdBox* m : {w->Su[0], w->Giu[0], w->Riordino, w->Scorta}) {
      // Quantities take their format from the text handed back in q; the call is made without a
      // box, so the property is set here.
      QString q = QStringLiteral("**");
      GestNumDecD(nullptr, q);
      m->setProperty("Format", q);
    }
    w->DatArticol->SetRecordset(record);
    // The counters of the chosen warehouse, on the record's own connection.
    auto counters = std::make_shared<db::Recordset>();
    const CondizioneSql q = ContatoriArticolo(suffix, record->Value(QStringLiteral("NUMERO")));
    // The counters are read on the connection the record was given, if there is one; otherwise
    // they are opened from the record's connection data.
    if (auto cn = record->GivenConnection())
      counters->OpenParams(q.sql, q.params, cn);
    else
      counters->OpenParams(q.sql, q.params, record->Info());
    w->DatArt->SetRecordset(counters);
    // The first binding of the two rows. It needs the recordset of DatArticol in place, as it goes
    // on to Ridis.
    w->ElabVScroll1();
    w->Figure({"Stampa,Print", "Uscita,Exit"});
    w->Traduci();
    w->MostraModale();
    if (form) form->DatArt->Recordset()->Close();
    return 0;
  });
  delete form.data();
}
