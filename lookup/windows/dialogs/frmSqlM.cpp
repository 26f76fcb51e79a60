/*
 * Builds the document search dialog and turns its controls into a parameterised SQL condition. The
 * look-up buttons leave codes in hidden text boxes beside the visible names, and Costruisci reads
 * the two together. It copies everything into a RicercaDocumenti, asks UsaAnagrafica whether the
 * party master is needed, and if so names the table through TabellaAnagrafica and marks the window
 * caption. CondizioneDocumenti then gives the SQL text and its values: the text leaves through
 * Consegna, the values stay in parametri_ until the next run, and the opener needs both from the
 * same run.
 */
#include "lookup/windows/dialogs/frmSqlM.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "lookup/engine/MdCondizioni.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekAA.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "platform/db/Connection.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

// The parent matters beyond ownership: radio buttons with the same parent exclude each other, so
// it decides which options form a group.
QRadioButton* opzione(QWidget* parent, const char* name, const QString& caption) {
  auto* o = new QRadioButton(caption, parent);
  o->setObjectName(QString::fromLatin1(name));
  return o;
}

}  // namespace

frmSqlM::frmSqlM(QWidget* parent) : DialogoCondizioni(QStringLiteral("frmSqlM"), parent) {
  auto* lay = new QVBoxLayout(this);
  ActiveBarPrc = BarraStrumenti(lay, QStringLiteral("ActiveBarPrc"), QStringLiteral("Run"));
  auto* g = new QGridLayout;
  lay->addLayout(g);
  vrf = new TextBox(this, QStringLiteral("vrf"));
  Text1 = new TextBox(this, QStringLiteral("Text1"));
  Text2 = new TextBox(this, QStringLiteral("Text2"));
  Text22 = new TextBox(this, QStringLiteral("Text22"));
  Text3 = new TextBox(this, QStringLiteral("Text3"));
  // These boxes are never shown. They hold state that other code or the buttons below set: for
  // instance Text1 tells customers from suppliers, and Text2 and Text22 hold the agent codes.
  for (TextBox* t : {vrf, Text1, Text2, Text22, Text3}) t->hide();
  DatGrp = new DataControl(this, QStringLiteral("DatGrp"));
  DatSeekMv1 = new DataControl(this, QStringLiteral("DatSeekMv1"));
  DatGrp->hide();
  DatSeekMv1->hide();

  int row = 0;
  Combo1 = Lista("Combo1", 11, {QStringLiteral("No"), QStringLiteral("Sì"), QStringLiteral("Tutti")});
  // Costruisci passes on the text of this list, not its index, so the items can be reordered but
  // their spelling is part of the search.
  Combo5 = Lista("Combo5", 15, {"C", "CN", "CO", "PR", "PN", "VS", "CV"});
  Combo5->setToolTip(QStringLiteral("Conforme, Non Conf., COnfermato, PRoduzione, PN Prod. Note, ViStato, Conf. Vistato"));
  Riga(g, row++, "Label1", "Evaso       C/CN", {Combo1, Combo5});
  DBCombo2 = new DataCombo(this, QStringLiteral("DBCombo2"));
  DBCombo2->SetRowSource(DatGrp, QStringLiteral("TIPO"));
  Riga(g, row++, "Label2", "Gruppo Merc.", {DBCombo2});
  DBCombo4 = new DataCombo(this, QStringLiteral("DBCombo4"));
  DBCombo4->SetRowSource(DatSeekMv1, QStringLiteral("DESC_CAUS"));
  Riga(g, row++, "Label3", "Tipo di Causale", {DBCombo4});
  MaskEdBox5 = NuovaCasella("MaskEdBox5", 16);
  MaskEdBox5->setToolTip(QStringLiteral("Terminare con \"<\" per ricercare codici articolo esattamente uguali a ..."));
  Cmd5 = Bottone("Cmd5");
  Check2 = new CheckBox(QStringLiteral("C.P."), this, QStringLiteral("Check2"));
  Check2->setToolTip(QStringLiteral("se Codice Padre"));
  Riga(g, row++, "Label4", "Codice Articolo", {MaskEdBox5, Cmd5, Check2});
  MaskEdBox55 = NuovaCasella("MaskEdBox55", 16);
  Riga(g, row++, "Label5", "Codice Disegno", {MaskEdBox55});
  MaskEdBox2 = NuovaData("MaskEdBox2");
  MaskEdBox4 = NuovaData("MaskEdBox4");
  Opt7 = opzione(this, "Opt7", QStringLiteral("Data Cons."));
  Opt13 = opzione(this, "Opt13", QStringLiteral("Data Doc.to"));
  Opt7->setChecked(true);
  // Adding the two date options to this widget's layout makes it their parent. They become a group
  // of their own and take a single place in the row.
  auto* dates = new QWidget(this);
  auto* dh = new QHBoxLayout(dates);
  dh->setContentsMargins(0, 0, 0, 0);
  dh->addWidget(Opt7);
  dh->addWidget(Opt13);
  Check1 = new CheckBox(QStringLiteral("Articoli"), this, QStringLiteral("Check1"));
  Check1->setToolTip(QStringLiteral("Ricerca per Data Articoli (corpo Mov.to)"));
  Check1->hide();
  Riga(g, row++, "Label6", "Data", {MaskEdBox2, MaskEdBox4, dates, Check1});
  CoppiaDate(MaskEdBox2, MaskEdBox4);
  MaskEdBox8 = NuovaCasella("MaskEdBox8", 40);
  Cmd4 = Bottone("Cmd4");
  MaskEdBox19 = NuovaCasella("MaskEdBox19", 40);
  Cmd44 = Bottone("Cmd44");
  Riga(g, row++, "Label7", "Agente-Agenzia", {MaskEdBox8, Cmd4, MaskEdBox19, Cmd44});
  MaskEdBox3 = NuovaCasella("MaskEdBox3", 40);
  Cmd31 = Bottone("Cmd31");
  Cmd32 = Bottone("Cmd32");
  Riga(g, row++, "Label8", "Nominativo", {MaskEdBox3, Cmd31, Cmd32});
  MaskEdBox1 = NuovaCasella("MaskEdBox1", 50, false);
  MaskEdBox11 = NuovaCasella("MaskEdBox11", 15);
  MaskEdBox11->setToolTip(QStringLiteral("Variante 2"));
  // The five text options are children of the frame, so choosing one of them does not clear the
  // choice between the two date options. None is checked at the start.
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* fh = new QHBoxLayout(Frame1);
  Opt6 = opzione(Frame1, "Opt6", QStringLiteral("Note (testa)"));
  Opt12 = opzione(Frame1, "Opt12", QStringLiteral("Referente"));
  Opt16 = opzione(Frame1, "Opt16", QStringLiteral("Località"));
  Opt15 = opzione(Frame1, "Opt15", QStringLiteral("Note"));
  Opt11 = opzione(Frame1, "Opt11", QStringLiteral("Variante 1-2"));
  for (QRadioButton* o : {Opt6, Opt12, Opt16, Opt15, Opt11}) {
    fh->addWidget(o);
    // Choosing where to search moves the cursor to the text box, ready for typing.
    connect(o, &QRadioButton::clicked, this, [this] { MaskEdBox1->setFocus(); });
  }
  Riga(g, row++, "Label10", "Testo", {MaskEdBox1, MaskEdBox11});
  g->addWidget(Frame1, row++, 1, 1, 4);
  MaskEdBox12 = NuovaCasella("MaskEdBox12", 50);
  Riga(g, row++, "Label11", "Descrizione", {MaskEdBox12});
  MaskEdBox7 = NuovaCasella("MaskEdBox7", 25);
  Label9 = Riga(g, row++, "Label9", "Rif. Vostro Ordine/Offerta", {MaskEdBox7});
  MaskEdBox13 = NuovaCasella("MaskEdBox13", 25);
  MaskEdBox13->setToolTip(QStringLiteral("M.R.N."));
  Check4 = new CheckBox(QStringLiteral("Not"), this, QStringLiteral("Check4"));
  MaskEdBox9 = NuovaCasella("MaskEdBox9", 25);
  Cmd6 = Bottone("Cmd6");
  Riga(g, row++, "Label12", "M.R.N.", {MaskEdBox13, Check4});
  Riga(g, row++, "Label13", "Automezzo", {MaskEdBox9, Cmd6});
  MaskEdBox10 = new MaskEdBox(this, QStringLiteral("MaskEdBox10"));
  MaskEdBox10->setProperty("Format", QStringLiteral("#,##0.00"));
  MaskEdBox10->NumberWidth = 16;
  MaskEdBox10->setToolTip(QStringLiteral("(anche valore a zero)"));
  Riga(g, row++, "Label14", "per Importo", {MaskEdBox10});
  Combo2 = Lista("Combo2", 11, {QStringLiteral("No"), QStringLiteral("Sì"), QStringLiteral("Tutti")});
  Combo3 = Lista("Combo3", 11, {QStringLiteral("No"), QStringLiteral("Sì"), QStringLiteral("Tutti")});
  Riga(g, row++, "Label15", "Estero     Cee", {Combo2, Combo3});
  MaskEdBox6 = NuovaCasella("MaskEdBox6", 20);
  Command10 = Bottone("Command10");
  Check7 = new CheckBox(QStringLiteral("Persona fisica"), this, QStringLiteral("Check7"));
  Check3 = new CheckBox(QStringLiteral("Soggetto Privato/Ente/Associazione"), this, QStringLiteral("Check3"));
  Riga(g, row++, "Label16", "Tipologia Anagrafica", {MaskEdBox6, Command10, Check7, Check3});
  g->addWidget(Image1, 0, 5, 4, 1);

  // The pickers write into the dialog by control name (registered as "Duecento").
  connect(Cmd5, &QPushButton::clicked, this, [this] { ArticoloPerDialogo(this, QStringLiteral("55"), MaskEdBox5); });
  connect(Cmd4, &QPushButton::clicked, this, [] { SceltaParte(QStringLiteral("A"), QStringLiteral("68")); });
  connect(Cmd44, &QPushButton::clicked, this, [] { SceltaParte(QStringLiteral("A"), QStringLiteral("6888")); });
  connect(Cmd31, &QPushButton::clicked, this, [this] {
    // Cleared before the picker opens, so that a "1" left by an earlier supplier look-up does not
    // keep TabellaAnagrafica on the supplier table.
    Text1->SetText(QString());
    SceltaParte(QStringLiteral("C"), QStringLiteral("44"));
  });
  connect(Cmd32, &QPushButton::clicked, this, [this] {
    // The "1" marks suppliers. TabellaAnagrafica reads it later, when the condition is built, so
    // it has to outlast the picker.
    Text1->SetText(QStringLiteral("1"));
    SceltaParte(QStringLiteral("F"), QStringLiteral("44"));
  });
  // These four buttons depend on the party picker hook and are disabled together when it is not
  // set. TabellaAnagrafica also looks at the enabled state of Cmd31 and Cmd32, so changing one of
  // them alone has a meaning beyond the button itself.
  for (QPushButton* b : {Cmd4, Cmd44, Cmd31, Cmd32}) b->setEnabled(bool(ApreSceltaCF));
  connect(Cmd6, &QPushButton::clicked, this, [this] {
    QString title = QStringLiteral("Automezzi+");
    SeekXXX(title, this);
  });
  connect(Command10, &QPushButton::clicked, this, [this] {
    QString title = QStringLiteral("Tipologie (Documenti)");
    SeekXXX(title, this);
  });
  connect(Check1, &QCheckBox::clicked, this, [this] {
    // With window code 5 the box can't be unticked by hand: the click clears it and this line
    // ticks it again. setChecked does not emit clicked, so the handler does not call itself.
    if (vrf->Text().trimmed() == QLatin1String("5")) Check1->setChecked(true);
  });
  MaskEdBox10->installEventFilter(this);
  connect(MaskEdBox10, &QLineEdit::editingFinished, this, [this] {
    // An empty box is left alone, because empty means "no amount" while zero is an amount to
    // search for.
    if (!Testo(MaskEdBox10).isEmpty()) VrfNum(*MaskEdBox10, QVariant());
  });

  Pictures(*ActiveBarPrc, {QStringLiteral("Run,Run"), QStringLiteral("Uscita,Exit")}, 0);
  Picture(Cmd5, QStringLiteral("Articles"), 10);
  for (QPushButton* b : {Cmd4, Cmd44, Cmd32}) Picture(b, QStringLiteral("Supplier"), 10);
  Picture(Cmd31, QStringLiteral("Customer"), 10);
  Picture(Cmd6, QStringLiteral("Transport"), 10);
  Picture(Command10, QStringLiteral("Item1"), 10);
  Prepara(QStringLiteral("Icon5.jpg"));
}

// Picks the supplier table in two cases: the customer button is disabled while the supplier button
// is enabled, or Text1 holds "1". Anything else gives customers. Both buttons enabled and an empty
// Text1, for example, end in ".tbClienti"; after a click on Cmd32 the same call ends in
// ".tbFornitori".
QString frmSqlM::TabellaAnagrafica() const {
  const bool suppliers = (!Cmd31->isEnabled() && Cmd32->isEnabled()) || Text1->Text().trimmed() == QLatin1String("1");
  return db::SafeName(Catalogo::Clienti().nome() + (suppliers ? QStringLiteral(".tbFornitori") : QStringLiteral(".tbClienti")));
}

bool frmSqlM::Costruisci(QString& condition) {
  // Emptied before the first check, so a refused search does not leave the values of the previous
  // condition behind.
  parametri_.clear();
  if (!VerificaDate(MaskEdBox2, MaskEdBox4, 268)) return false;
  RicercaDocumenti r;
  r.codiceFinestra = Tag;
  r.suffisso = SpcTB;
  // The index is the value: 0 for "No", 1 for "Sì", 2 for "Tutti", and -1 when nothing is
  // selected. The foreign and EU lists below follow the same order.
  r.evaso = Combo1->currentIndex();
  if (Combo5->currentIndex() >= 0) r.cnc = Combo5->currentText();
  if (DBCombo2->Scelto()) r.gruppo = DBCombo2->Codice(QStringLiteral("CODICE_MRC"));
  if (DBCombo4->Scelto()) r.causale = DBCombo4->Codice(QStringLiteral("CODICE_CAUS"));
  r.articolo = Testo(MaskEdBox5);
  r.codiceCliente = Check2->isChecked();
  r.disegno = Testo(MaskEdBox55);
  // The first date decides for both: if it is still blank after the check above, neither date
  // enters the search.
  if (Piena(MaskEdBox2)) {
    r.dataDa = Testo(MaskEdBox2);
    r.dataA = Testo(MaskEdBox4);
  }
  r.perDataDocumento = Opt13->isChecked();
  r.consegnaRighe = Check1->isChecked();
  // The visible name decides whether the agent counts, and the hidden box supplies the code.
  // Emptying the name is therefore enough to drop the agent, even if Text2 still holds the last
  // code picked. The second agent works the same way with Text22.
  if (!Testo(MaskEdBox8).isEmpty()) r.agente = qlonglong(Val(Text2->Text()));
  if (!Testo(MaskEdBox19).isEmpty()) r.agente2 = qlonglong(Val(Text22->Text()));
  r.nominativo = Testo(MaskEdBox3);
  r.testo = Testo(MaskEdBox1);
  // Exactly one field is searched. The last branch covers both Opt15 and the initial state with no
  // option checked, so text typed without choosing looks in the row notes.
  r.campoTesto = Opt6->isChecked()    ? TestoDocumento::Note
                 : Opt12->isChecked() ? TestoDocumento::Riferimento
                 : Opt16->isChecked() ? TestoDocumento::Localita
                 : Opt11->isChecked() ? TestoDocumento::Varianti
                                      : TestoDocumento::NoteRighe;
  r.variante2 = Testo(MaskEdBox11);
  r.descrizioneRiga = Testo(MaskEdBox12);
  r.vostroRiferimento = Testo(MaskEdBox7);
  r.senzaMrn = Check4->isChecked();
  r.mrn = Testo(MaskEdBox13);
  r.mezzo = Testo(MaskEdBox9);
  // A box left empty sets no amount, whereas "0" reads as 0 and is searched. Text that can't be
  // read as a number goes to VrfNum and ends the run without a condition.
  if (!Testo(MaskEdBox10).isEmpty()) {
    double amount = 0;
    if (!ReadNumber(Testo(MaskEdBox10), amount)) {
      VrfNum(*MaskEdBox10, QVariant());
      return false;
    }
    r.importo = amount;
  }
  r.estero = Combo2->currentIndex();
  r.cee = Combo3->currentIndex();
  r.tipologia = Testo(MaskEdBox6);
  r.personaFisica = Check7->isChecked();
  r.privato = Check3->isChecked();
  // Must follow the assignments above, since the answer is drawn from the filled search. The table
  // name goes into r before CondizioneDocumenti is called, because the pieces on the party need
  // it.
  if (UsaAnagrafica(r)) {
    r.anagrafica = TabellaAnagrafica();
    if (!windowTitle().startsWith(QLatin1String("***"))) setWindowTitle(QStringLiteral("***, ") + r.anagrafica);
  }
  const CondizioneSql c = CondizioneDocumenti(r, StileData);
  // The text refers to its values by position, so c.sql and c.params must be taken from the same
  // result and the list must keep its order.
  condition = c.sql;
  parametri_ = c.params;
  return true;
}
