#!/usr/bin/env python3
"""Makes the register fixtures by hand from the record layouts of the subjects (521 bytes), the
name index (62) and the first two slots of the goods (513 each), for the case of the tests (archive_fixtures_test.cpp): the
person Rossi Mario stored new, his domicile changed from Milano to Pavia, two goods stored (a car,
then a financed property) and the car deleted, the subject deleted (registro_eliminato.soc/.srs)
and restored (registro.soc, .srs, .ben)."""
import struct


def t(text, width):
    return (text + ' ' * width)[:width].encode('cp1252')


def soggetto(nome, eliminato):
    return b''.join([
        t(nome, 60), t('Mario', 24), t('0', 1), t('Pavia', 40), t('MI', 2),
        t('01/01/1980', 10), t('Roma', 40), t('RM', 2), t('', 4), t('0', 2), t('1', 1),
        t('RSSMRA80A01H501U', 16), t('', 16), t('1', 1), t('', 300),
        struct.pack('<h', eliminato)])


def indice(chiave):
    return t(chiave, 60) + struct.pack('<h', 1)


def bene(descrizione='', importo='', comune='', elenca='0', tipo='0', utilizzo='0',
         contratto='0'):
    return b''.join([
        t(descrizione, 60), t('', 10), t('', 10), t(importo, 10), t('', 10), t('', 10),
        t('', 10), t('', 10), t('', 17), t('', 3), t('', 5), t(comune, 40), t('', 2), t('', 6),
        t('', 6), t(elenca, 1), t(tipo, 1), t(utilizzo, 1), t(contratto, 1), t('', 300)])


for r in (soggetto('Rossi', 0), indice('ROSSI'), bene()):
    assert len(r) in (521, 62, 513)
open('registro_eliminato.soc', 'wb').write(soggetto('\u00ffRossi', 1))
open('registro_eliminato.srs', 'wb').write(indice('\u00ffRossi'))
open('registro.soc', 'wb').write(soggetto('Rossi', 0))
open('registro.srs', 'wb').write(indice('ROSSI'))
# Slot 1 and the blank slot 2 (slots 3 to 200 hold the same blank good).
block = bene('Casa', '500.000', 'Bergamo', '1', '4', '1', '3') + bene()
open('registro.ben', 'wb').write(block)
# Counters slot 22: one subject, the index to be sorted again.
open('registro_slot22.tot', 'wb').write(struct.pack('<hhhhf', 1, 1, 0, 0, 0.0))
