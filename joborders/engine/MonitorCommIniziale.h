#pragma once
// The columns a new installation's job-order monitor starts with: the settings file
// the installer writes for a company (one line a column, as the user may edit it).
#include <QStringList>

namespace commesse {

inline QStringList ImpostazioniMonitorIniziali() {
  return {
      "SQZ--[SQZ] [int] IDENTITY(1,1) NOT NULL",
      "(*)Numero--800--[NUMERO_DOC] [int] NULL",
      "Data--900--[DATA] [nvarchar](6) NULL",
      "Stato--1200--[EVASO] [nvarchar](20) NULL",
      "(*)Cod. Cliente--900--[CODICE_CF] [int] NULL",
      "(*)Cliente--3200--[NOMIN_CF] [nvarchar](100) NULL",
      "(*)Descrizione--3500--[DESCRIZIONE] [nvarchar](100) NULL",
      "(*)Codice--1500--[CODDES] [nvarchar](15) NULL",
      "Consegna--900--[DATACONS] [nvarchar](6) NULL",
      "(*)Prodotto--1500--[CODPROD] [nvarchar](50) NULL",
      "Totale--1300--[TOTXXX] [money] NULL",
  };
}

}  // namespace commesse
