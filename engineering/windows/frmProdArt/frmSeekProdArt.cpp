/*
 * Lays out a search dialog and turns what its boxes hold into an SQL condition. The constructor
 * creates the widgets, wires the three pickers and then calls Prepara. Valori() copies the boxes
 * into a plain struct; Costruisci() passes that struct to CondizioneSchedeProd, keeps the whole
 * result in condizione_ and gives back just its text. A caller that runs the text must also take
 * the values from Condizione().
 */
#include "engineering/windows/frmProdArt/frmSeekProdArt.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "core/windows/MdErr.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"

using namespace morvo;

frmSeekProdArt::frmSeekProdArt(QWidget* parent) : DialogoCondizioni(QStringLiteral("frmSeekProdArt"), parent) {
  setWindowTitle(QStringLiteral("Condizioni di ricerca"));
  auto* lay = new QVBoxLayout(this);
  ActiveBarPrc = BarraStrumenti(lay, QStringLiteral("ActiveBarPrc"), QStringLiteral("Run"));
  auto* g = new QGridLayout;
  lay->addLayout(g);
  int row = 0;
  MaskCF1 = NuovaCasella("MaskCF1", 6, false);
  MaskCF1->SetMask(QStringLiteral("######"));
  MaskCF2 = NuovaCasella("MaskCF2", 50, false);
  MaskCF2->setReadOnly(true);
  Command1 = Bottone("Command1");
  Riga(g, row++, "Label1", QStringLiteral("Cliente"), {MaskCF1, MaskCF2, Command1});
  DatMat = new DataControl(this, QStringLiteral("DatMat"));
  DatMat->hide();
  DBCombo2 = new DataCombo(this, QStringLiteral("DBCombo2"));
  DBCombo2->SetRowSource(DatMat, QStringLiteral("XXX"));
  Riga(g, row++, "Label2", QStringLiteral("Materiale"), {DBCombo2});
  Text5 = new TextBox(this, QStringLiteral("Text5"));
  Text5->setMaxLength(50);
  Command2 = Bottone("Command2");
  Riga(g, row++, "Label3", QStringLiteral("Verniciatura/Colore"), {Text5, Command2});
  MaskEdBox5 = NuovaCasella("MaskEdBox5", 6, false);
  MaskEdBox5->SetMask(QStringLiteral("######"));
  MaskEdBox3 = NuovaCasella("MaskEdBox3", 50, false);
  MaskEdBox3->setReadOnly(true);
  Command3 = Bottone("Command3");
  Riga(g, row++, "Label4", QStringLiteral("Centro di Lavoro"), {MaskEdBox5, MaskEdBox3, Command3});
  Check1 = new CheckBox(QStringLiteral("Totale concordato"), this, QStringLiteral("Check1"));
  g->addWidget(Check1, row++, 1);
  // The picture spans rows 0 to 3 of column 4, beside the four labelled rows; the check box sits
  // below it in row 4.
  g->addWidget(Image1, 0, 4, 4, 1);

  // This picker is not handed the window, unlike the other two: the code 2030 is its only link
  // back.
  connect(Command1, &QPushButton::clicked, this, [] { SeekCF(QStringLiteral("C"), QStringLiteral("2030")); });
  connect(Command2, &QPushButton::clicked, this, [this] {
    QString title = QStringLiteral("Colori Materiale+");
    SeekXXX(title, this);
  });
  connect(Command3, &QPushButton::clicked, this, [this] {
    QString title = QStringLiteral("Centri di Lavoro (S.P.)+");
    SeekXXX(title, this);
  });
  Prepara(QString());
  Pictures(*ActiveBarPrc, {QStringLiteral("Run,Run"), QStringLiteral("Uscita,Exit")}, 0);
  Picture(Command1, QStringLiteral("Customer"), 10);
  Picture(Command2, QStringLiteral("Item1"), 10);
  Picture(Command3, QStringLiteral("Work"), 10);
}

// An empty or non-numeric code gives 0, because toLongLong returns 0 for text it cannot read. The
// material is filled in only when a row of the combo is chosen.
CondizioniSP frmSeekProdArt::Valori() const {
  CondizioniSP c;
  c.cliente = Testo(MaskCF1).toLongLong();
  if (DBCombo2->Scelto()) c.materiale = DBCombo2->Codice(QStringLiteral("CODICE"));
  c.colore = Text5->text().trimmed();
  c.centro = Testo(MaskEdBox5).toLongLong();
  c.totaleConcordato = Check1->isChecked();
  return c;
}

// Returns true whatever the boxes hold, so this step refuses no input.
bool frmSeekProdArt::Costruisci(QString& condition) {
  condizione_ = CondizioneSchedeProd(Valori());
  condition = condizione_.sql;
  return true;
}
