#include "stock/windows/ConfListino.h"

#include <QCheckBox>
#include <QLineEdit>

#include "core/windows/MdCaselle.h"
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "documents/engine/MdCalcDoc.h"
#include "documents/engine/MdCalcTotMov.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "stock/engine/CambForn.h"
#include "stock/engine/MdConfListino.h"
#include "lookup/windows/Chiamanti.h"
#include "stock/engine/MdFornitori.h"
#include "stock/windows/frmSeekA/frmSeekA.h"

using namespace morvo;
using proposta::Numero;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

bool tra(int code, std::initializer_list<int> codes) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

bool suRiga(const db::Recordset* rs) { return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof(); }

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// The notes of a condition as they travel with a line: NOTE1 "+" NOTE2.
QString note(const db::Recordset& r) {
  QString n = testo(r.Value(QStringLiteral("NOTE1")));
  const QString n2 = testo(r.Value(QStringLiteral("NOTE2")));
  if (!n2.isEmpty()) n += QLatin1Char('+') + n2;
  return n;
}

// The line-entry dialog takes the chosen list into its price and discount boxes.
void nelDialogo(frmSeekA* dlg, const SceltaListino& s, int lista) {
  CampiRiga c = dlg->Campi();
  if (s.quinto) {
    // What the item stands for: the article's last purchase price, without discounts.
    c.prezzo = s.ultimoPrezzo;
    c.sconto = c.sconto2 = c.sconto3 = 0;
  } else {
    PrezzoSconti ps;
    Errore e;
    if (GestScont(ps, *s.riga, lista, e) == 0) {
      c.prezzo = ps.prezzo;
      c.sconto = ps.sconto;
      c.sconto2 = ps.sconto2;
      c.sconto3 = ps.sconto3;
    } else {
      VisErrore(e);
    }
  }
  c.nomeListino = (lista == 1 ? QStringLiteral("(1°) ") : QStringLiteral("(") + s.scelto + QStringLiteral("°) ")) + DizionMsg(1114);
  if (suRiga(s.riga)) {
    c.fornitore = proposta::TestoCodice(s.riga->Value(QStringLiteral("CODICE_CF")));
    c.codiceParte = testo(s.riga->Value(QStringLiteral("CODICE1")));
    c.noteFornitore = note(*s.riga);
    const QString dlv = testo(s.riga->Value(QStringLiteral("DLVCND")));
    if (CnfVarSet == 6 && !dlv.isEmpty()) c.var = dlv;
  }
  dlg->ScriviCampi(c);
}

// A total box as an amount, read exactly from the user's form; empty (or no number) 0.
Denaro importoCasella(QLineEdit* box) {
  Denaro d;
  if (box && !ImportoDigitato(box->text(), d)) d = Denaro();
  return d;
}
// An amount into a total box: a bound box through its pattern, another at two places.
void mostra(QLineEdit* box, const Denaro& v) {
  if (!box) return;
  if (dynamic_cast<BoundControl*>(box) && !box->property("Format").toString().isEmpty()) {
    box->setText(BoxText(box, v.perServer()));
    return;
  }
  box->setText(TestoImporto(v, 2));
}

// The caller's header total boxes after its line changed: `colImporto`, `colCosto` and
// `colIva` the columns of its line grid with the amount, unit cost and VAT percentage,
// column 5 the quantity.
void totaliChiamante(int colImporto, int colCosto, int colIva, double quantita, const Denaro& costoPrima, const Denaro& importoPrima,
                     DataGrid* grid, const db::Recordset& testata, const db::Recordset& righe, QLineEdit* costo,
                     QLineEdit* imponibile, QLineEdit* iva, QLineEdit* totale) {
  ErrSection s(QStringLiteral("Sect. CalcTotMov() Starting ..."));
  s.run([&] {
    if (!grid) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("CalcTotMov"), QStringLiteral("GridMovv"));
    const CampiTotRiga campi{grid->Column(colImporto).DataField, grid->Column(colCosto).DataField,
                             grid->Column(colIva).DataField, grid->Column(5).DataField};
    TotaliTestata t{importoCasella(costo), importoCasella(imponibile), importoCasella(iva), importoCasella(totale)};
    Errore e;
    if (CalcTotMov(campi, quantita, costoPrima, importoPrima, testata, righe, t, e) != 0) return VisErrore(e);
    if (!t.cambiati) return 0;
    mostra(costo, t.costo);
    mostra(imponibile, t.imponibile);
    mostra(iva, t.iva);
    mostra(totale, t.totale);
    return 0;
  });
}

}  // namespace

QString ChiaveConfListino(const QString& code) {
  bool ok = false;
  const int n = code.trimmed().toInt(&ok);
  if (!ok) return QString();
  switch (n) {
    case 0: return QStringLiteral("Zero");
    case 2:
    case 11: return QStringLiteral("Due");
    case 5: return QStringLiteral("Cinque");
    case 6: return QStringLiteral("Sei");
    case 7: return QStringLiteral("Sette");
    case 8: return QStringLiteral("Otto");
    case 10: return QStringLiteral("Dieci");
    case 12: return QStringLiteral("Dodici");
    case 13: return QStringLiteral("Tredici");
    case 15: return QStringLiteral("Quindici");
    case 38: return QStringLiteral("Trentaotto");
    case 101: return QStringLiteral("Cento");
    case 2000: return QStringLiteral("Duemila");
    case 2001: return QStringLiteral("Duemilauno");
    case 2002: return QStringLiteral("Duemiladue");
    case 3000: return QStringLiteral("Tremila");
    case 3001: return QStringLiteral("Tremilauno");
    case 3002: return QStringLiteral("Tremiladue");
    default: return QString();
  }
}

int ConfListino(const QString& vrf, const SceltaListino& s) {
  if (s.scelto.trimmed().isEmpty()) {
    MsgBox(DizionMsg(259), vbInformation, kMorvo);
    return 1;
  }
  const bool haRiga = suRiga(s.riga);
  if (!s.quinto && !haRiga) {
    MsgBox(DizionMsg(260), vbInformation, kMorvo);
    return 1;
  }
  ErrSection es(QStringLiteral("Sect. ConfListino()"));
  es.run([&] {
    const QString key = ChiaveConfListino(vrf);
    if (key.isEmpty()) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ConfListino"), ErrorText(ERR_INVALID_CALL));
    QWidget* w = CollForm.Item(key);  // error 5 when no open window holds the key
    const int code = vrf.trimmed().toInt();
    const int lista = s.quinto ? 0 : int(Numero(s.scelto));
    if (!s.quinto && (lista < 1 || lista > 4))
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ConfListino"), QStringLiteral("There is no purchase list %1.").arg(s.scelto));

    if (code == 101) {
      auto* dlg = qobject_cast<frmSeekA*>(w);
      if (!dlg) throw MembroMancanteSeekA(QStringLiteral("frmSeekA"), vrf);
      nelDialogo(dlg, s, lista);
      return 0;
    }

    auto* caller = dynamic_cast<ChiamanteSeekA*>(w);
    if (!caller) throw MembroMancanteSeekA(QStringLiteral("ChiamanteSeekA"), vrf);
    // The planning windows read the chosen row themselves: they have no document
    // head, and nothing is written for them here.
    if (tra(code, {2000, 2001, 2002})) {
      if (code == 2000) caller->CondizioneScelta(haRiga ? s.riga->Value(QStringLiteral("SQZ")).toInt() : 0, lista, s.ultimoPrezzo);
      return 0;
    }
    DataControl* dm = caller->DatMov();
    DataControl* dr = caller->DatMovv();
    if (!dm || !dm->Recordset()) throw MembroMancanteSeekA(QStringLiteral("DatMov"), vrf);
    if (!dr || !dr->Recordset()) throw MembroMancanteSeekA(QStringLiteral("DatMovv"), vrf);
    db::Recordset& head = *dm->Recordset();
    db::Recordset& rows = *dr->Recordset();
    if (!suRiga(&rows))
      throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("ADODB.Recordset"),
                       QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    DataGrid* grid = caller->GridMovv();
    const auto campo = [&](int col) {
      if (!grid) throw MembroMancanteSeekA(QStringLiteral("GridMovv"), vrf);
      return grid->Column(col).DataField;
    };

    if (code == 15) {
      rows.SetValue(campo(10), s.riga->Value(QStringLiteral("CODICE_CF")));
      int mode = 1;
      QString lockField = QStringLiteral("SQZ");
      bool flag = false;
      if (BlockDBAdo(mode, rows, lockField, flag) != 0) return 0;
      rows.SetValue(QStringLiteral("LISTINO"), 0);
      rows.SetValue(QStringLiteral("SQZ1"), s.riga->Value(QStringLiteral("SQZ")));
      int keep = 0;
      SBlockDBAdo(rows, keep, flag);
      return 0;
    }

    // The new supplier and price, in the line's currency.
    const double valuta = double(float(Numero(rows.Value(QStringLiteral("VALUTA")))));
    const long vecchio = long(Numero(rows.Value(QStringLiteral("CODICE_CF"))));
    long nuovo = haRiga ? long(Numero(s.riga->Value(QStringLiteral("CODICE_CF")))) : vecchio;
    double sc1 = 0, sc2 = 0, sc3 = 0;
    Denaro lordo, netto;
    if (!s.quinto) {
      lordo = Denaro::DaCampo(s.riga->Fields(ColonnaListino(lista, ParteListino::Lordo)));
      sc1 = Numero(s.riga->Value(ColonnaListino(lista, ParteListino::Sconto1)));
      sc2 = Numero(s.riga->Value(ColonnaListino(lista, ParteListino::Sconto2)));
      sc3 = Numero(s.riga->Value(ColonnaListino(lista, ParteListino::Sconto3)));
      netto = Denaro::DaCampo(s.riga->Fields(ColonnaListino(lista, ParteListino::Netto)));
    }
    Denaro prezzo = netto.per(Fattore::Di(valuta));
    if (s.quinto) {
      if (s.RicarScon) {
        MsgBox(DizionMsg(261), vbInformation, kMorvo);
        return 0;
      }
      netto = s.ultimoPrezzo;
      prezzo = netto.per(Fattore::Di(valuta));
      nuovo = vecchio;
    }

    // Asked before anything is written.
    bool muovi = false;
    if (!tra(code, {2, 3000, 3001, 3002})) {
      muovi = true;
      if (vecchio == nuovo && !s.quinto && MsgBox(DizionMsg(262), vbYesNo | vbQuestion, kMorvo) == vbNo) muovi = false;
    }

    if (rows.EditMode() != db::adEditNone) rows.Update();
    const double quantita = Numero(rows.Value(QStringLiteral("QUANTITA")));
    // The line's amounts before the change, from their digits.
    const Denaro costoPrima = Denaro::DaCampo(rows.Fields(QStringLiteral("PREZZ_ACQU")));
    const Denaro importoPrima = Denaro::DaCampo(rows.Fields(QStringLiteral("PREZZ_VEND")));
    const bool lineaRicarico = Numero(head.Value(QStringLiteral("RICARSCON"))) != 0 &&
                               testo(head.Value(QStringLiteral("CLFR_CAUS"))).toUpper() == QLatin1String("C") &&
                               (testo(head.Value(QStringLiteral("TIPO_CAUS"))).toUpper() == QLatin1String("X") ||
                                testo(head.Value(QStringLiteral("TIPO_CAUS"))).toUpper() == QLatin1String("S"));
    const QString suffisso = code == 2001 || code == 2002 ? QString() : SuffissoTestata(head.Value(QStringLiteral("DEPOSITO")));

    ScelteConfListino scelte;
    scelte.codice = code;
    scelte.suffisso = suffisso;
    scelte.muovi = muovi;
    scelte.vecchio = vecchio;
    scelte.nuovo = nuovo;
    scelte.prezzo = prezzo;
    scelte.lineaRicarico = lineaRicarico;
    scelte.quinto = s.quinto;
    scelte.lordo = lordo;
    scelte.sconto1 = sc1;
    scelte.sconto2 = sc2;
    scelte.sconto3 = sc3;
    scelte.netto = netto;
    scelte.quantita = quantita;
    scelte.conRiga = haRiga;
    if (haRiga) scelte.codiceFornitore = testo(s.riga->Value(QStringLiteral("CODICE1")));
    Errore errore;
    const int mossa = ScriviConfListino(*Catalogo::Articoli().connessione(), ContestoDaGlobali(), head, rows, scelte, errore);
    // The move was refused (told once the transaction has ended): the line keeps its supplier and prices.
    if (mossa == -1) {
      VisErrore(errore);
      return 0;
    }
    rows.Resync();
    if (mossa == 257) MsgBox(DizionMsg(257), vbInformation, kMorvo);
    if (lineaRicarico || code == 3002) return 0;

    // The cells of the caller's line, saved with the caller's row.
    const int n = tra(code, {0, 5, 6, 7, 2000, 2001, 2002}) ? 1 : 0;
    if (s.RicarScon) {
      rows.SetValue(campo(6 + n), lordo.perServer());
      rows.SetValue(campo(7 + n), sc1);
      rows.SetValue(campo(8 + n), sc2);
      rows.SetValue(campo(9 + n), sc3);
    } else {
      rows.SetValue(campo(6 + n), netto.perServer());
      prezzo += prezzo.percento(Fattore::Di(Numero(rows.Value(QStringLiteral("SCON_RICAR")))));
    }
    rows.SetValue(campo(code == 0 ? 10 : 11 + n), prezzo.perServer());
    if (code != 0) {
      const Denaro importo = prezzo.per(Fattore::Di(quantita));
      rows.SetValue(campo(12 + n), importo.perServer());
      rows.SetValue(campo(14 + n), CalcTotIvato(0, importo, rows.Value(campo(13 + n)), CnfNumDecD).perServer());
      if (code != 3000 && code != 3001) {
        totaliChiamante(12 + n, 6 + n, 13 + n, quantita, costoPrima, importoPrima, grid, head, rows,
                        caller->Casella(QStringLiteral("MaskEdBox5")), caller->Casella(QStringLiteral("MaskEdBox6")),
                        caller->Casella(QStringLiteral("MaskEdBox101")), caller->Casella(QStringLiteral("MaskEdBox100")));
        auto* check = caller->FinestraChiamante()->findChild<QCheckBox*>(QStringLiteral("Check2"));
        if (!check) throw MembroMancanteSeekA(QStringLiteral("Check2"), vrf);
        check->setChecked(true);
      }
    }
    return 0;
  });
  return 0;
}
