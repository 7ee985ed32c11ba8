#!/usr/bin/env python3
"""Makes big00_tre_beni.txt by hand from the record layouts of the goods-granted telematic file,
for the case of the tests (telematic_output_test.cpp): front page with the supplier 01234567897,
the obliged subject RSSMRA80A01H501U, surname Rossi, first name Mario, male, born 01/01/1980,
first entries of the three lists, no box ticked; tax year 2013; producer 12345678903. One
subject ROSSI MARIO (a person, kind 0, born 01/01/1980 in ROMA RM, domicile MILANO MI) with three
marked goods: a car (slot 2), a property taken over and financed (slot 5), another good in
non-exclusive use (slot 9)."""


def rec(kind):
    r = [' '] * 1900
    r[0] = kind
    r[1897:1900] = ['A', '\r', '\n']
    return r


def put(r, pos, text):
    for i, c in enumerate(text):
        r[pos - 1 + i] = c


def pad(t, w):
    return (t + ' ' * w)[:w]


flag = ' ' * 15 + '1'
obbligato = pad('RSSMRA80A01H501U', 16)
produttore = pad('12345678903', 11)

a = rec('A')
put(a, 16, 'BIG00')
put(a, 21, '01')
put(a, 23, pad('01234567897', 16))

b = rec('B')
put(b, 2, obbligato)
put(b, 18, '00000001')
put(b, 74, produttore)
put(b, 90, '100')
put(b, 116, '1')
put(b, 117, 'A')
put(b, 118, pad('ROSSI', 24))
put(b, 142, pad('MARIO', 20))
put(b, 162, 'M')
put(b, 163, '01011980')
put(b, 319, '2013')

soggetto = [
    ('BG001001', pad('RSSMRA80A01H501U', 16)),
    ('BG001002', ' ' * 15 + '1'),
    ('BG001003', 'A' + ' ' * 15),
    ('BG001004', pad('ROSSI', 16)),
    ('BG001005', pad('MARIO', 16)),
    ('BG001006', ' ' * 15 + 'M'),
    ('BG001007', pad('01011980', 16)),
    ('BG001008', pad('ROMA', 16)),
    ('BG001009', pad('RM', 16)),
    ('BG001010', '0' * 16),
    ('BG001015', ' ' * 16),
]
auto = [
    ('BG002001', flag),
    ('BG003001', ' ' * 16),
    ('BG003002', pad('01012013', 16)),
    ('BG003003', pad('31122013', 16)),
    ('BG003004', flag),
    ('BG004001', flag),
    ('BG004003', 'ZFA1234567890123'),
    ('BG009001', ' ' * 12 + '1000'),
    ('BG009002', ' ' * 12 + '2000'),
]
immobile = [
    ('BG002003', flag),
    ('BG002004', pad('15032013', 16)),
    ('BG003001', pad('01022013', 16)),
    ('BG003002', pad('01012013', 16)),
    ('BG003003', pad('31122013', 16)),
    ('BG003007', flag),
    ('BG007001', flag),
    ('BG007002', pad('BERGAMO', 16)),
    ('BG007003', pad('BG', 16)),
    ('BG007004', pad('12', 16)),
    ('BG007005', pad('345', 16)),
    ('BG009001', ' ' * 12 + '1000'),
    ('BG009002', ' ' * 12 + '2000'),
    ('BG010001', ' ' * 9 + '500.000'),
    ('BG010003', flag),
]
altro = [
    ('BG002002', flag),
    ('BG003001', ' ' * 16),
    ('BG003002', pad('01012013', 16)),
    ('BG003003', pad('31122013', 16)),
    ('BG003005', flag),
    ('BG008001', flag),
    ('BG009001', ' ' * 10 + '600000'),
    ('BG009002', ' ' * 12 + '2000'),
    ('BG009003', flag),
]
records = [a, b]
for n, bene in enumerate([auto, immobile, altro], 1):
    c = rec('C')
    put(c, 2, obbligato)
    put(c, 18, '%08d' % n)
    put(c, 74, produttore)
    pairs = soggetto + bene
    assert len(pairs) <= 27
    put(c, 91, ''.join(k + v for k, v in pairs))
    records.append(c)
z = rec('Z')
put(z, 16, '000000001')
put(z, 25, '000000003')
records.append(z)
with open('big00_tre_beni.txt', 'wb') as f:
    for r in records:
        f.write(''.join(r).encode('cp1252'))
