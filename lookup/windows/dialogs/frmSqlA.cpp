#include "lookup/windows/dialogs/frmSqlA.h"

#include <QGridLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Catalogo.h"
#include "lookup/engine/MdCondizioni.h"
#include "lookup/engine/MdElenchiXXX.h"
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
  RicercaArticoli r;
  r.codiceDa = Testo(MaskEdBox4);
  r.codiceA = Testo(MaskEdBox2);
  r.disegno = Testo(MaskEdBox7);
  r.descrizione = Testo(MaskEdBox5);
  r.fornitore = Testo(MaskEdBox6);
  r.cliente = Testo(MaskEdBox3);
  if (DBCombo7->Scelto()) r.gruppo = DBCombo7->Codice(QStringLiteral("CODICE_MRC"));
  if (DBCombo1->Scelto()) r.marca = DBCombo1->Codice(QStringLiteral("CODICE"));
  if (DBCombo2->Scelto()) r.categoria = DBCombo2->Codice(QStringLiteral("CODICE"));
  r.natura = Testo(MaskEdBox1);
  r.ubicazione = Testo(MaskEdBox39);
  r.inventario = Combo1->currentIndex();
  r.sottoScorta = Check1->isChecked();
  r.soloDistinte = Check2->isChecked();
  r.conQuantita = Check3->isChecked();
  r.soggettoConai = Check4->isChecked();
  condition = CondizioneArticoli(r);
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
    const QString varie = Catalogo::Varie().percorso();
    if (!ApriLista(d->DatGrupp, varie, SqlGruppiMerceologici())) return -1;
    if (!ApriLista(d->DatMarche, varie, SqlMarche())) return -1;
    if (!ApriLista(d->DatCategorie, varie, SqlCategorie(topCategories))) return -1;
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
