#include "lookup/windows/dialogs/frmSqlA.h"

#include <QGridLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/engine/Condizione.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"

using namespace morvo;

frmSqlA::frmSqlA(QWidget* parent) : DialogoCondizioni(QStringLiteral("frmSqlA"), parent) {
  setWindowTitle(QStringLiteral("Condizioni di ricerca"));
  auto* lay = new QVBoxLayout(this);
  ActiveBarPrc = BarraStrumenti(lay, QStringLiteral("ActiveBarPrc"), QStringLiteral("Run"));
  auto* g = new QGridLayout;
  lay->addLayout(g);
  int row = 0;
  MaskEdBox4 = NuovaCasella("MaskEdBox4", 15);
  MaskEdBox4->setToolTip(QStringLiteral("da Codice ..."));
  MaskEdBox2 = NuovaCasella("MaskEdBox2", 15);
  MaskEdBox2->setToolTip(QStringLiteral("a Codice ..."));
  Riga(g, row++, "Label1", "Codice", {MaskEdBox4, MaskEdBox2});
  MaskEdBox7 = NuovaCasella("MaskEdBox7", 15);
  Riga(g, row++, "Label2", "Codice Disegno", {MaskEdBox7});
  MaskEdBox5 = NuovaCasella("MaskEdBox5", 50);
  Riga(g, row++, "Label3", "Descrizione", {MaskEdBox5});
  MaskEdBox6 = NuovaCasella("MaskEdBox6", 40);
  Cmd32 = Bottone("Cmd32");
  MaskEdBox3 = NuovaCasella("MaskEdBox3", 40);
  Cmd33 = Bottone("Cmd33");
  Riga(g, row++, "Label4", "Fornitore/Cliente (codici alternativi)", {MaskEdBox6, Cmd32});
  Riga(g, row++, nullptr, "", {MaskEdBox3, Cmd33});
  DatGrupp = new DataControl(this, QStringLiteral("DatGrupp"));
  DatMarche = new DataControl(this, QStringLiteral("DatMarche"));
  DatCategorie = new DataControl(this, QStringLiteral("DatCategorie"));
  for (DataControl* dc : {DatGrupp, DatMarche, DatCategorie}) dc->hide();
  DBCombo7 = new DataCombo(this, QStringLiteral("DBCombo7"));
  DBCombo7->SetRowSource(DatGrupp, QStringLiteral("TIPO"));
  MaskEdBox1 = NuovaCasella("MaskEdBox1", 2);
  Riga(g, row++, "Label5", "Gruppo Merc. ..... Natura Merce", {DBCombo7, MaskEdBox1});
  DBCombo1 = new DataCombo(this, QStringLiteral("DBCombo1"));
  DBCombo1->SetRowSource(DatMarche, QStringLiteral("MARCA"));
  Riga(g, row++, "Label6", "Marca", {DBCombo1});
  DBCombo2 = new DataCombo(this, QStringLiteral("DBCombo2"));
  DBCombo2->SetRowSource(DatCategorie, QStringLiteral("XXX"));
  Riga(g, row++, "Label7", "Categoria", {DBCombo2});
  MaskEdBox39 = NuovaCasella("MaskEdBox39", 8);
  Riga(g, row++, "Label8", "Ubicazione", {MaskEdBox39});
  Combo1 = Lista("Combo1", 11, {QStringLiteral("No"), QStringLiteral("Sì"), QStringLiteral("Tutti")});
  Riga(g, row++, "Label9", "Inventario", {Combo1});
  Check1 = new CheckBox(QStringLiteral("Situazione Scorte"), this, QStringLiteral("Check1"));
  Check2 = new CheckBox(QStringLiteral("Sole Distinte Base"), this, QStringLiteral("Check2"));
  Check3 = new CheckBox(QStringLiteral("Con Quantità > 0"), this, QStringLiteral("Check3"));
  Check4 = new CheckBox(QStringLiteral("Soggetto Co.Na.I."), this, QStringLiteral("Check4"));
  g->addWidget(Check1, row, 1);
  g->addWidget(Check2, row++, 2);
  g->addWidget(Check3, row, 1);
  g->addWidget(Check4, row++, 2);
  g->addWidget(Image1, 0, 4, 4, 1);

  connect(Cmd32, &QPushButton::clicked, this, [] { SceltaParte(QStringLiteral("F"), QStringLiteral("55")); });
  connect(Cmd33, &QPushButton::clicked, this, [] { SceltaParte(QStringLiteral("C"), QStringLiteral("56")); });
  for (QPushButton* b : {Cmd32, Cmd33}) b->setEnabled(bool(ApreSceltaCF));
  Pictures(*ActiveBarPrc, {QStringLiteral("Run,Run"), QStringLiteral("Uscita,Exit")}, 0);
  Picture(Cmd32, QStringLiteral("Supplier"), 10);
  Picture(Cmd33, QStringLiteral("Customer"), 10);
  Prepara(QStringLiteral("Icon5.jpg"));
}

bool frmSqlA::Costruisci(QString& condition) {
  Condizione c;
  const QString f = Testo(MaskEdBox4), u = Testo(MaskEdBox2);
  if (!f.isEmpty()) c << (u.isEmpty() ? Condizione::Prefisso(QStringLiteral("CODICE"), f) : Condizione::Intervallo(QStringLiteral("CODICE"), f, u));
  if (!Testo(MaskEdBox7).isEmpty()) c << Condizione::Prefisso(QStringLiteral("CODDS"), Testo(MaskEdBox7));
  if (!Testo(MaskEdBox5).isEmpty()) c << Condizione::Prefisso(QStringLiteral("DESCRIZION"), Testo(MaskEdBox5));
  if (!Testo(MaskEdBox6).isEmpty())
    c << QStringLiteral("tbArticoli.NUMERO IN (SELECT NUMERO FROM tbArtForn WHERE ") +
             Condizione::Prefisso(QStringLiteral("NOMINATIVO"), Testo(MaskEdBox6)) + QLatin1Char(')');
  if (!Testo(MaskEdBox3).isEmpty())
    c << QStringLiteral("tbArticoli.NUMERO IN (SELECT NUMERO FROM tbCodAlt WHERE ") +
             Condizione::Prefisso(QStringLiteral("NOMINATIVO"), Testo(MaskEdBox3)) + QLatin1Char(')');
  if (DBCombo7->Scelto()) c << QStringLiteral("CODICE_MRC = ") + CodiceSql(DBCombo7->Codice(QStringLiteral("CODICE_MRC")));
  if (DBCombo1->Scelto()) c << QStringLiteral("CODICE_MARC = ") + CodiceSql(DBCombo1->Codice(QStringLiteral("CODICE")));
  if (DBCombo2->Scelto()) c << QStringLiteral("CODICE_CAT = ") + CodiceSql(DBCombo2->Codice(QStringLiteral("CODICE")));
  if (!Testo(MaskEdBox1).isEmpty()) c << Condizione::Uguale(QStringLiteral("NATMER"), Testo(MaskEdBox1));
  if (!Testo(MaskEdBox39).isEmpty()) c << Condizione::Prefisso(QStringLiteral("UBICAZ"), Testo(MaskEdBox39));
  if (Combo1->currentIndex() == 0) c << QStringLiteral("INVENTARIO = 0");
  if (Combo1->currentIndex() == 1) c << QStringLiteral("INVENTARIO = 1");
  if (Check1->isChecked()) c << QStringLiteral("QUANTITA + ORDINATO - IMPEGNATO < SCORTA_MIN");
  if (Check2->isChecked()) c << QStringLiteral("DIST = 1");
  if (Check3->isChecked()) c << QStringLiteral("QUANTITA > 0");
  if (Check4->isChecked()) c << QStringLiteral("SOGGCONAI = 1");
  condition = c.Testo();
  return true;
}

void frmSqlA::Consegna(const QString& condition) { ActiveBarPrc->Tag = condition; }

bool SqlA(QWidget* parent, bool stock, bool topCategories, QString& condition) {
  QPointer<frmSqlA> d;
  bool confirmed = false;
  ErrSection s(QStringLiteral("Sect. SqlA()"));
  s.run([&] {
    SetMousePointer(vbHourglass);
    d = new frmSqlA(parent);
    CollForm.Add(d, QStringLiteral("Duecentouno"));
    d->Tag = QStringLiteral("Condizioni");
    d->setWindowTitle(DizionMsg(1220));
    const QString varie = PathAltro + QStringLiteral("VARIE.mdf");
    if (!ApriLista(d->DatGrupp, varie, QStringLiteral("SELECT CODICE_MRC, TIPO FROM tbGrpMrc ORDER BY TIPO"))) return -1;
    if (!ApriLista(d->DatMarche, varie, QStringLiteral("SELECT CODICE, MARCA FROM tbMarche ORDER BY MARCA"))) return -1;
    if (!ApriLista(d->DatCategorie, varie,
                   topCategories ? QStringLiteral("SELECT * FROM tbSettori WHERE SOTTOCATEGORIA IS NULL OR RTrim(SOTTOCATEGORIA) = '' ORDER BY XXX")
                                 : QStringLiteral("SELECT * FROM tbSettori ORDER BY XXX")))
      return -1;
    d->Check1->setEnabled(stock);
    SetMousePointer(vbDefault);
    ShowModal(d);
    if (d && d->Confermato(QStringLiteral("Condizioni"))) {
      condition = d->ActiveBarPrc->Tag;
      confirmed = true;
    }
    return 0;
  });
  delete d.data();
  return confirmed;
}
