#!/usr/bin/perl
# Describes a .pdb file as Palm::PDB reads it, for tests to compare: describe_pdb.pl FILE
# A line "name creator type version", then one line per record "id category flags data-hex".
use strict;
use warnings;
use Palm::PDB;
use Palm::Raw;

my $pdb = Palm::PDB->new;
$pdb->Load($ARGV[0]);
print join(' ', unpack('H*', $pdb->{name}), $pdb->{creator}, $pdb->{type}, $pdb->{version}), "\n";
for my $record (@{$pdb->{records} || []}) {
  my @flags = grep { $_ eq lc($_) && $record->{attributes}{$_} } sort keys %{$record->{attributes}};
  print join(' ', $record->{id}, $record->{category}, join(',', @flags) || '-', unpack('H*', $record->{data})), "\n";
}
